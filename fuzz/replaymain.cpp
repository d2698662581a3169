// A fuzz target as a plain program: every file named, and every file in a
// folder named, is handed to the target once, as libFuzzer hands it an
// input (a heap block of exactly its size). The test build runs each target
// so over its seed corpus and the finds, so a target that no longer builds,
// links or passes an input it once failed fails the suite.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Not every target has one.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool Replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A block of the input's own size, so that a read past its end is caught.
    const std::size_t size = bytes.size();
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[std::max<std::size_t>(size, 1)]);
    std::copy(bytes.begin(), bytes.end(), block.get());
    std::fprintf(stderr, "replaying %s\n", file.c_str());
    LLVMFuzzerTestOneInput(block.get(), size);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(named, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(named))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(named, error)) {
            files.push_back(named);
        } else {
            std::fprintf(stderr, "%s: no file or folder\n", argv[i]);
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (!Replay(file)) {
            std::fprintf(stderr, "%s: could not be read\n", file.c_str());
            return 2;
        }
    std::printf("%zu inputs replayed\n", files.size());
    return files.empty() ? 2 : 0;
}
