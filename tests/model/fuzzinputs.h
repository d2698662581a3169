#pragma once
// What the model's fuzz targets do with one input, shared with the test that
// reads the inputs they found troublesome (tests/data/fuzzfinds): none of it
// may crash, hang, take long or touch memory it does not own.
#include "model/devcodec.h"
#include "model/devicefileparser.h"
#include "model/inifile.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

namespace fuzzinputs {

// The codec over a table: every range formatted, checked, parsed and
// stepped as each kind of reference, and the given texts checked and parsed
// in every mode.
inline void RunCodec(const mdl::TControllerDevices& c, const QStringList& texts)
{
    const TDeviceRec panelBits = TDeviceRec::HmiBitDevice();
    const TDeviceRec panelWords = TDeviceRec::HmiWordDevice();
    const mdl::TDevCodec codec(c, panelBits, panelWords);
    std::uint8_t valueLen = 0;
    for (const TDeviceRec& d : c.DeviceTable) {
        for (int r = 0; r < d.RangeCount() && r < 8; ++r) {
            const auto i = std::size_t(r);
            const std::uint32_t first = d.RangeFirst[i], last = d.RangeLast[i];
            const std::uint32_t numbers[] = {first, first + (last - first) / 2, last};
            for (std::uint32_t n : numbers) {
                for (int kind = 0; kind <= 2; ++kind) {
                    mdl::TDevQuery q{.Kind = kind, .RangeClass = d.RangeClass[i], .DevCode = std::uint8_t(n)};
                    const std::uint32_t addr = d.RangeStart[i] + (n - first);
                    const QString text = codec.AddrToDevText(addr, q);
                    codec.CheckDevText(text, q, valueLen);
                    codec.DevTextToCode(text, q);
                    codec.DevTextToAddr(text, q);
                    std::uint32_t next = addr;
                    for (int step = 0; step < 4; ++step)
                        next = codec.NextDevAddr(next, q);
                }
            }
        }
    }
    for (const QString& text : texts) {
        for (int kind = 0; kind <= 2; ++kind) {
            for (bool named : {true, false}) {
                for (bool panelMem : {false, true}) {
                    mdl::TDevQuery q{.Kind = kind, .Named = named, .PanelMem = panelMem};
                    codec.CheckDevText(text, q, valueLen);
                    q.DevCode = codec.DevTextToCode(text, q);
                    const std::uint32_t addr = codec.DevTextToAddr(text, q);
                    codec.AddrToDevText(addr, q);
                    codec.NextDevAddr(addr, q);
                }
            }
        }
    }
}

// Bytes as a device file, read as an ordinary one and as one of a
// controller with file numbers; the codec then runs over each table read,
// with the values of the first lines as device texts. The number of tables
// read whole.
inline int ReadDeviceFile(const QByteArray& bytes)
{
    QStringList texts;
    const QList<QByteArray> lines = bytes.left(4096).split('\n');
    for (qsizetype i = 0; i < lines.size() && texts.size() < 16; ++i) {
        const qsizetype eq = lines[i].indexOf('=');
        texts << QString::fromLatin1(eq < 0 ? lines[i] : lines[i].mid(eq + 1)).trimmed();
    }
    int read = 0;
    for (bool fileNumbers : {false, true}) {
        mdl::TDeviceFile file;
        mdl::TDeviceFileParser parser(bytes, fileNumbers);
        if (!parser.Parse(file))
            continue;
        ++read;
        mdl::TControllerDevices c;
        c.DeviceTable = std::move(file.Devices);
        c.MachineId = fileNumbers ? mdl::kFileNumberMachine : 3;
        c.DefaultWordAddr = file.DefaultWordAddr;
        c.DefaultBitAddr = file.DefaultBitAddr;
        c.LenSpecificRanges = file.LenSpecificRanges;
        c.DevNumFormat = file.DevNumFormat;
        RunCodec(c, texts);
    }
    return read;
}

// Bytes as the machine files: read by the INI reader, and written as both
// HMI/HMI.hmi and HMI/MachineList2.hmi of the program folder appPath (which
// has an HMI folder), from which a fresh model context reads its panel
// models, their data and the makers and machines. Leaves the model context
// and the project model as the reading left them.
inline void ReadMachineFiles(const QByteArray& bytes, const QString& appPath)
{
    const TIniFile ini = TIniFile::FromBytes(bytes);
    for (const char* section : {"FactoryType", "HMI_TYPE", "HMI0"})
        for (const char* key : {"TotalFactory", "Count", "Width", "ObjDataAddr"}) {
            ini.ReadString(QLatin1String(section), QLatin1String(key));
            ini.ReadInteger(QLatin1String(section), QLatin1String(key), 0);
            ini.ReadBool(QLatin1String(section), QLatin1String(key), true);
        }

    for (const char* name : {"HMI.hmi", "MachineList2.hmi"}) {
        QFile f(appPath + QStringLiteral("HMI/") + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = appPath;
    TKaTypeData& k = KaType();
    k.InitModelContext();
    for (int model = 0; model < k.ModelNames.size() && model < 4; ++model) {
        Gorm().MmiType = std::int16_t(model);
        for (int variant : {0, 1}) {
            k.MemMapVariant = variant;
            k.LoadModelData();
        }
    }
    for (int maker = 0; maker < k.FactoryNames.size() && maker < 8; ++maker) {
        k.FactoryMachines(maker);
        const int id = k.MachineIdAt(0, maker);
        k.MachineName(id);
        k.MachineIndexOfId(id);
    }
}

} // namespace fuzzinputs
