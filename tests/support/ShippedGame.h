#pragma once

class TempGameTree;

// Copies the shipped game into the tree: assets, data and sound banks.
void CopyShippedGame(const TempGameTree& tree);
