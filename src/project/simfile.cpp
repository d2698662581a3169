/*
 * Lays out the simulator file in memory, writes it and starts the simulator on it. RunSimulator
 * leads through the steps and shows the first failure. The bytes are drawn from the image held in
 * the shared project model, so WriteSimFile builds that image before SimFileBytes reads it. The
 * system area comes from an encoder passed in by the caller, or from EncodeSystemArea.
 */
#include "simfile.h"

#include "model/projectmodel.h"
#include "model/settingskeys.h"
#include "objects/bigendian.h"
#include "project/panelimage.h"
#include "project/projcontainer.h"
#include "project/systemarea.h"
#include "ui/uiprompt.h"

#include <QDir>
#include <QProcess>

#include <algorithm>

namespace prj {

namespace {

constexpr std::size_t kFileVersionAt = 10;
constexpr std::size_t kPanelModelAt = 12;
constexpr std::size_t kImageLenAt = 14;
constexpr std::size_t kTableEntrySize = 4;

const QString kSimulatorProgramName = QStringLiteral("RuDor");
const QString kOnLineOption = QStringLiteral("/OnLine");

} // namespace

ka::Result SimFileBytes(const SystemAreaEncoder& encode, std::vector<std::uint8_t>& bytes)
{
    const TProjectModel& g = Gorm();
    const std::size_t areaSize = std::size_t(SystemAreaSize(g.PanelFwVersion));
    const std::vector<std::uint32_t> offsets = PageOffsetValues();
    // A negative length counts as 0 and one beyond the buffer is cut to it, so the copy below
    // stays inside the image.
    const std::size_t imageLen = std::min(std::size_t(std::max(g.ImageLen, 0)), g.ImageBuf.size());

    // The extra table entry is the leading zero. With an 88-byte area, 3 page offsets and an image
    // of 1000 bytes the file has 88 + 16 + 1000 = 1104 bytes, and the image starts at 104.
    bytes.assign(areaSize + kTableEntrySize * (offsets.size() + 1) + imageLen, 0xFF);
    // On failure the vector has already been resized and filled, so its content is of no use to
    // the caller.
    if (!encode || !encode(std::span(bytes).first(areaSize)))
        return ka::Result::Failed(
            QStringLiteral("The system area could not be encoded; no simulator file is written."));
    std::uint8_t* p = bytes.data();
    // Written after the encoder has run, so these values replace whatever it put into bytes 10 to
    // 17.
    ka::PutBE16(p + kFileVersionAt, std::uint32_t(g.FileVersion));
    ka::PutBE16(p + kPanelModelAt, std::uint16_t(g.MmiType));
    ka::PutBE32(p + kImageLenAt, std::uint32_t(imageLen));
    std::uint8_t* table = p + areaSize;
    ka::PutBE32(table, 0);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        ka::PutBE32(table + kTableEntrySize * (i + 1), offsets[i]);
    std::copy_n(g.ImageBuf.begin(), imageLen, table + kTableEntrySize * (offsets.size() + 1));
    return {};
}

ka::Result WriteSimFile(const QString& path, const SystemAreaEncoder& encode)
{
    // The order matters: the page table is checked only once the build has succeeded.
    if (!BuildPanelImage() || !PageTableFits())
        return ka::Result::Failed(
            QStringLiteral("The project does not fit the panel's memory; no simulator file is written."));
    std::vector<std::uint8_t> bytes;
    if (ka::Result r = SimFileBytes(encode, bytes); !r)
        return r;
    return WriteWholeFile(path, bytes);
}

ka::Result WriteSimFile(const QString& path)
{
    return WriteSimFile(path, [](std::span<std::uint8_t> area) { return EncodeSystemArea(area); });
}

QStringList SimulatorArguments(const QString& file, bool online)
{
    QStringList args{file};
    if (online)
        args << kOnLineOption;
    return args;
}

ka::Result StartSimulator(const QString& file, bool online)
{
    QString program = settings::Read(settings::kSimulatorProgram);
    if (program.isEmpty())
        program = Gorm().AppPath + kSimulatorProgramName;
    // The arguments go over as a list, so a path with blanks needs no quotes.
    if (!QProcess::startDetached(program, SimulatorArguments(file, online)))
        return ka::Result::Failed(QStringLiteral("The simulator \"%1\" could not be started.").arg(program));
    return {};
}

QString SimFilePath() { return Gorm().UserPath + Gorm().ProjFileName + QStringLiteral(".sim"); }

bool RunSimulator(bool online)
{
    const QString file = SimFilePath();
    // Starts out as success; each later step runs only while it still is, so the first failure's
    // message is the one shown.
    ka::Result r;
    if (!QDir().mkpath(Gorm().UserPath))
        r = ka::Result::Failed(QStringLiteral("The folder \"%1\" could not be created; no simulator file is written.")
                                   .arg(Gorm().UserPath));
    if (r)
        r = WriteSimFile(file);
    if (r)
        r = StartSimulator(file, online);
    if (!r)
        ui::ShowError(r.Error);
    return r.Ok;
}

} // namespace prj
