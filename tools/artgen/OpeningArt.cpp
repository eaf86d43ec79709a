#include "OpeningArt.h"

Canvas OpeningArt::Opening1() { return Canvas(960, 540); }
Canvas OpeningArt::Opening2() { return Canvas(960, 540); }
Canvas OpeningArt::Opening3() { return Canvas(960, 540); }
Canvas OpeningArt::Opening4() { return Canvas(960, 540); }
