#include <cstdio>

#include "Engine.h"

int main(int, char**)
{
    const int status = Engine::Run();
    // Nothing may write after this point.
    std::fflush(stdout);
    std::fflush(stderr);
    std::fclose(stdout);
    std::fclose(stderr);
    return status;
}
