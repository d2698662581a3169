// Stands in for an external program the editor starts: writes its arguments,
// each followed by a zero byte, to the file that NORVIK_RECORDED_ARGS names.
// It writes a neighbour file first and renames it into place, so a test
// waiting for the file sees all of the arguments or none.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* out = std::getenv("NORVIK_RECORDED_ARGS");
    if (!out)
        return 2;
    const std::string part = std::string(out) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return 1;
    for (int i = 1; i < argc; ++i) {
        std::fputs(argv[i], f);
        std::fputc(0, f);
    }
    if (std::fclose(f) != 0)
        return 1;
    return std::rename(part.c_str(), out) == 0 ? 0 : 1;
}
