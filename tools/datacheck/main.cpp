// glooptown_datacheck <Game folder>: checks the game data of the staged tree beside that folder and
// lists every problem on standard error, one a line: "DATA PROBLEM: [file] key: reason". Exit code 0
// when the data is sound, 1 otherwise, 2 for a wrong command line.
#include "check/DataCheck.h"
#include "platform/FedInputSource.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/SteppedClock.h"

#include <filesystem>
#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: glooptown_datacheck <Game folder of a staged tree>\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error)
    {
        std::cerr << "glooptown_datacheck: cannot enter " << argv[1] << ": " << error.message() << "\n";
        return 2;
    }
    SteppedClock clock;
    FedInputSource input;
    HeadlessWindowSystem windows;
    HeadlessGraphicsDevice device;
    Clock::Use(&clock);
    InputSource::Use(&input);
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);

    const std::vector<Finding> findings = CheckGameData();
    for (const Finding& finding : findings)
    {
        std::cerr << "DATA PROBLEM: [" << finding.file << "] "
                  << (finding.key.empty() ? "" : finding.key + ": ") << finding.reason << "\n";
    }
    if (!findings.empty())
    {
        std::cerr << findings.size() << " problem(s) in the game data\n";
        return 1;
    }
    return 0;
}
