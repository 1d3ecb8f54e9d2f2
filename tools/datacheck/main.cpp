// glooptown_datacheck <Game folder>: checks the game data of the staged tree beside that folder and
// lists every problem on standard error. Exit code 0 when the data is sound, 1 otherwise.
#include "platform/FedInputSource.h"
#include "platform/SteppedClock.h"
#include "tools/datacheck/DataCheck.h"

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
    Clock::Use(&clock);
    InputSource::Use(&input);

    const std::vector<DataProblem> problems = CheckGameData();
    for (const DataProblem& problem : problems)
    {
        std::cerr << "DATA PROBLEM: " << (problem.file.empty() ? "" : "[" + problem.file + "] ")
                  << problem.problem << "\n";
    }
    if (!problems.empty())
    {
        std::cerr << problems.size() << " problem(s) in the game data\n";
        return 1;
    }
    return 0;
}
