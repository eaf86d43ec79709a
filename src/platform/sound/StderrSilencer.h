#pragma once

// While it lives, the process's standard error goes nowhere. The output
// libraries report a missing sound device on standard error while they probe;
// the game starts silent without a message, so opening the device runs under
// one of these.
class StderrSilencer {
public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

private:
    int saved = -1;
};
