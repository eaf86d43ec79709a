#pragma once

#include <string>

// True when a GLFW window can be opened here (a display and a working GLFW).
bool CanOpenWindow();

// Copies the game's three shader files into the working directory.
void CopyGameShaders();

// One pixel of the current read buffer, each channel 0 to 1.
struct PixelColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};
PixelColour ReadPixel(int x, int y);
// True when every channel is within `tolerance` of the expected value.
bool Near(const PixelColour& actual, float r, float g, float b, float tolerance = 0.02f);
std::string Describe(const PixelColour& colour);

// Pumps window events for about `seconds`.
void PumpEventsFor(double seconds);

bool PumpUntilImpl(bool (*done)(void*), void* context);
// Pumps window events until `done` holds or about two seconds have passed.
template <class Predicate>
bool PumpUntil(Predicate done)
{
    return PumpUntilImpl([](void* p) { return (*static_cast<Predicate*>(p))(); }, &done);
}
