// Arbitrary bytes as a user-menu file: damage is refused without a crash or
// a write beyond the image buffer, and an accepted menu saves to a file that
// reads back to the same screens.
#include "fuzzapp.h"
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "project/projcontainer.h"
#include "project/usermenufile.h"

namespace {

void Fresh()
{
    ResetGorm();
    Gorm().AppPath = mdl::ComputeAppPath(); // the machine files next to the program
    Gorm().UserPath = fuzz_app::WorkFolder();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fresh();
    const QString path = prj::UserMenuSavePath(0);
    prj::WriteWholeFile(path, std::span<const std::uint8_t>(data, size));
    if (!prj::ReadUserMenuFile(0))
        return 0;
    if (Gorm().UserMenuOffsets.size() != qsizetype(Gorm().UserMenuRecs.size()) + 1)
        fuzz_app::StopOnFault("usermenufile", "the offsets do not match the screens");
    // Saved in the file's own model, the screens must read back the same.
    const std::vector<std::uint8_t> saved = prj::UserMenuFileBytes();
    const int model = Gorm().MmiType;
    if (prj::UserMenuSavePath(model).isEmpty())
        return 0;
    prj::WriteWholeFile(prj::UserMenuSavePath(model), saved);
    Fresh();
    if (!prj::ReadUserMenuFile(model))
        fuzz_app::StopOnFault("usermenufile", "a saved menu does not read back");
    if (prj::UserMenuFileBytes() != saved)
        fuzz_app::StopOnFault("usermenufile", "save, read, save gives other bytes");
    return 0;
}
