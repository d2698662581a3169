#pragma once
// A transfer between the editor and the fake panel: a program folder of its
// own with the link tests' panel map and communication-code file, and the
// project of the link tests.
#include "common/fuzzseed.h"
#include "linkbench.h"
#include "model/katypedata.h"
#include "objects/bigendian.h"
#include "project/commonarea.h"
#include "project/panelimage.h"
#include "project/projectrecords.h"
#include "project/systemarea.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace transfer_testing {

// The map of tests/data/link/HMI/HMI.hmi.
inline constexpr std::uint32_t kUserMenu = 0x00C000;
inline constexpr std::uint32_t kBootScreen = 0x00E000;
inline constexpr std::uint32_t kSystemArea = 0x010000;
inline constexpr std::uint32_t kPageTable = 0x020000;
inline constexpr std::uint32_t kCommCode = 0x040000;
inline constexpr std::uint32_t kImage = 0x100000;

inline constexpr std::uint32_t kFileTime = 1600000000;
inline constexpr int kConfiguredBaud = 115200;

// A program folder holding the link tests' HMI/HMI.hmi and BIN folder.
class TAppFolder {
public:
    TAppFolder()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("HMI"));
        QDir(dir_.path()).mkpath(QStringLiteral("BIN"));
        QFile::copy(Source(QStringLiteral("HMI/HMI.hmi")), dir_.filePath(QStringLiteral("HMI/HMI.hmi")));
    }

    QString Path() const { return dir_.path() + u'/'; }
    QString CommCodePath(int firmware) const
    {
        return Path() + QStringLiteral("BIN/M87_0%1.bin").arg(firmware, 3, 10, QLatin1Char('0'));
    }
    // The 70-byte file of the link tests (byte i = i) as the file of machine
    // 87, model 0 and firmware, with its time.
    void PlaceCommCodeFile(int firmware, std::uint32_t time = kFileTime) const
    {
        const QString path = CommCodePath(firmware);
        QFile::remove(path);
        QFile::copy(Source(QStringLiteral("BIN/M87_0099.bin")), path);
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(time), QFileDevice::FileModificationTime);
    }
    void RemoveCommCodeFile(int firmware) const { QFile::remove(CommCodePath(firmware)); }

private:
    static QString Source(const QString& name)
    {
        return QStringLiteral(NORVIK_TEST_DATA "/link/") + name;
    }
    QTemporaryDir dir_;
};

inline void SetPassword(int i, const char* text, int level)
{
    std::copy_n(text, 6, Gorm().Passwords[std::size_t(i)].Password.begin());
    Gorm().Passwords[std::size_t(i)].Level = level;
}

// The project of the link tests in a fresh project model: machine 87, panel
// model 0 with the tests' map, COM bytes 04 and 5D, passwords "123456"/1,
// "000000"/0 eight times, "999999"/4; compiled into a common area of
// commonLen bytes and one page of pageLen bytes, image byte i = i.
inline void SetUpProject(const QString& appPath, int commonLen = 64, int pageLen = 48)
{
    ResetGorm();
    ResetKaType();
    TProjectModel& g = Gorm();
    g.AppPath = appPath;
    g.PlcType = 87;
    g.MmiType = 0;
    g.Com1Param = 0x04;
    g.Com2Param = 0x5D;
    prj::ResetProjectRecords(prj::ResetMoment::FormCreated);
    SetPassword(0, "123456", 1);
    for (int i = 1; i <= 8; ++i)
        SetPassword(i, "000000", 0);
    SetPassword(9, "999999", 4);
    KaType().LoadModelData();
    prj::AllocImageBuffer();
    for (int i = 0; i < commonLen; ++i)
        g.ImageBuf[std::size_t(i)] = std::uint8_t(i);
    g.CommonAreaLen = commonLen;
    g.ImageLen = commonLen;
    auto page = std::make_unique<PgDataStr>();
    for (int i = commonLen; i < commonLen + pageLen; ++i)
        page->Data.push_back(std::uint8_t(i));
    g.PageRecs.push_back(std::move(page));
    g.Compiled = true;
}

// The project's common area made of real records (a clock write-back and
// the LED alarm), as an upload decodes it; its one page fills the image up
// to imageLen, image byte i = i.
inline void UseRealCommonArea(int imageLen = 112)
{
    TProjectModel& g = Gorm();
    g.ClockRec.Addr = 0x10;
    g.SysPgSysRecs[1].DevAddr = 8;
    g.CommonAreaLen = prj::CompileCommonArea();
    g.ImageLen = g.CommonAreaLen;
    std::vector<std::uint8_t>& page = g.PageRecs.at(0)->Data;
    page.clear();
    for (int i = g.CommonAreaLen; i < imageLen; ++i)
        page.push_back(std::uint8_t(i));
}

// The frames the panel took from the index on, without CR LF.
inline QStringList Frames(const TFakePanel& panel, std::size_t from = 0)
{
    QStringList frames;
    for (std::size_t i = from; i < panel.Log.size(); ++i)
        frames << QString::fromLatin1(panel.Log[i].Text.trimmed());
    return frames;
}

// An input of the upload fuzzer: the panel's identify data (19 bytes), its
// system area (88 or 130 bytes by the firmware named there), a BE16 length
// and that many bytes of page table, then the image; what is missing reads
// as unwritten memory.
inline QByteArray UploadFuzzInput(const TFakePanel& panel, int tableBytes, int imageBytes)
{
    QByteArray input(reinterpret_cast<const char*>(panel.Identify.data()), qsizetype(panel.Identify.size()));
    const int firmware = ka::GetBE16(&panel.Identify[3]);
    input += panel.Read(kSystemArea, prj::SystemAreaSize(firmware));
    input += char(tableBytes >> 8);
    input += char(tableBytes & 0xFF);
    input += panel.Read(kPageTable, tableBytes);
    input += panel.Read(kImage, imageBytes);
    return input;
}

// Puts an upload fuzzer input into the panel's memory; the bytes of the
// regions it does not fill stay unwritten.
inline void LoadUploadFuzzInput(TFakePanel& panel, QByteArrayView input)
{
    if (input.size() < qsizetype(panel.Identify.size()))
        return;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(input.data()), panel.Identify.size(), panel.Identify.begin());
    input = input.sliced(qsizetype(panel.Identify.size()));
    const qsizetype area = prj::SystemAreaSize(ka::GetBE16(&panel.Identify[3]));
    panel.Preload(kSystemArea, input.first(std::min(area, input.size())).toByteArray());
    input = input.sliced(std::min(area, input.size()));
    if (input.size() < 2)
        return;
    const qsizetype table = std::min<qsizetype>((std::uint8_t(input[0]) << 8) | std::uint8_t(input[1]), input.size() - 2);
    panel.Preload(kPageTable, input.sliced(2, table).toByteArray());
    panel.Preload(kImage, input.sliced(2 + table).toByteArray());
}

inline void SaveUploadSeed(const char* name, const TFakePanel& panel, int tableBytes, int imageBytes)
{
    const QByteArray input = UploadFuzzInput(panel, tableBytes, imageBytes);
    testing_fuzz::SaveSeed(name, std::span(reinterpret_cast<const std::uint8_t*>(input.data()), std::size_t(input.size())));
}

// A link on the fake panel with a program folder of its own.
struct TTransferBench : TLinkBench {
    // Runs a transfer to its end.
    void Run(TLinkMode mode)
    {
        (void)line.Open();
        link.StartLink(mode, kConfiguredBaud);
        clock.RunAll();
    }

    TAppFolder app;
};

} // namespace transfer_testing
