// Arbitrary bytes as a project file, as its start-screen file and as its
// title file: the reader must refuse damage without a crash or a write out
// of bounds, and a project it accepted must write, read and write again to
// the same bytes.
#include "fuzzapp.h"
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "project/projcontainer.h"
#include "project/projectfile.h"

#include <QFile>

namespace {

QString Base(const char* name) { return fuzz_app::WorkFolder() + QString::fromLatin1(name); }

void Write(const QString& path, std::span<const std::uint8_t> bytes) { prj::WriteWholeFile(path, bytes); }

void Fresh()
{
    ResetGorm();
    Gorm().AppPath = mdl::ComputeAppPath(); // the machine files next to the program
    Gorm().ProjFileName = QStringLiteral("Fuzz");
}

// A plain project of one empty page, for the companions.
std::vector<std::uint8_t> PlainProject()
{
    Fresh();
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    return prj::ProjectFileBytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);

    // The bytes as the project file.
    const QString project = Base("Input");
    QFile::remove(project + QStringLiteral(".Sta"));
    QFile::remove(project + QStringLiteral(".Til"));
    Write(project + QStringLiteral(".qvf"), bytes);
    Fresh();
    if (prj::LoadProjectFile(project + QStringLiteral(".qvf"), project)) {
        const std::vector<std::uint8_t> first = prj::ProjectFileBytes();
        const QString again = Base("Again");
        Write(again + QStringLiteral(".qvf"), first);
        Fresh();
        if (!prj::LoadProjectFile(again + QStringLiteral(".qvf"), again))
            fuzz_app::StopOnFault("projectfile", "a written project does not read back");
        if (prj::ProjectFileBytes() != first)
            fuzz_app::StopOnFault("projectfile", "write, read, write gives other bytes");
    }

    // The bytes as the companions of a plain project.
    const QString plain = Base("Plain");
    Write(plain + QStringLiteral(".qvf"), PlainProject());
    Write(plain + QStringLiteral(".Sta"), bytes);
    Write(plain + QStringLiteral(".Til"), bytes);
    Fresh();
    prj::LoadProjectFile(plain + QStringLiteral(".qvf"), plain);
    return 0;
}
