// bench_makeoutline POINTS PATH: writes the benchmark's "area.dat" to PATH, for
// whole-process timing (hyperfine) or instruction counts (callgrind).
#include "outlinegenerator.h"

#include "figure/outlinefile.h"
#include "runtime/failure.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s POINTS PATH\n", argv[0]);
        return 2;
    }
    try {
        OutlineFile::write(QString::fromLocal8Bit(argv[2]), generatedOutlineLines(std::atoi(argv[1])));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
