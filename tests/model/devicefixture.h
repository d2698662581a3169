#pragma once
// Loads one of the fixture device files of tests/data/HMI into a fresh model
// context and project model.
#include "common/fuzzseed.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace devfix {

// The fixture controllers.
inline constexpr int kGeneral = 3; // octal, divisor, '.' bits, hex, two ranges, 32-bit range, second number
inline constexpr int kLenSpecific = 20; // ranges told apart by value length; slave on COM1
inline constexpr int kNumberOnly = 30; // bare four-digit numbers
inline constexpr int kAbsoluteOnly = 40; // one device "$"
inline constexpr int kWordsOnly = 41; // no bit devices
inline constexpr int kPrefixNames = 42; // hex words W, then D, DD: names that begin other texts
inline constexpr int kFiles = mdl::kFileNumberMachine; // files of elements

inline QString DataPath() { return QStringLiteral(NORVIK_TEST_DATA "/"); }

// Keeps bytes a test reads as a seed of a fuzz target's corpus (when
// NORVIK_FUZZ_SEEDS names a folder).
inline void SaveSeed(const QString& name, const QByteArray& bytes)
{
    testing_fuzz::SaveSeed(name.toLatin1().constData(),
                           {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

inline TKaTypeData& Load(int machineId)
{
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = DataPath();
    const ka::Result r = KaType().ReadDeviceFile(machineId);
    EXPECT_TRUE(r) << "M" << machineId << ".hmi: " << r.Error.toStdString() << " at line " << r.ErrorOffset;
    EXPECT_EQ(KaType().DeviceFileStatus, TDeviceFileStatus::Read) << "M" << machineId << ".hmi";
    return KaType();
}

} // namespace devfix
