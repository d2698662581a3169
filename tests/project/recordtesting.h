#pragma once
// Helpers shared by the object record tests: placing an object with a known
// picture and font, joining expected byte pieces, and the rules by which the
// record readers tell UTF-16 texts from single-byte ones.
#include "common/bytes.h"
#include "model/projectmodel.h"
#include "objects/bigendian.h"
#include "objects/kaobj.h"
#include "project/converterlib.h"
#include "project/fontcheck.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace rec_testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes Be16(int v) { return {std::uint8_t(v >> 8), std::uint8_t(v)}; }

// The object at (left, top) with a w x h control and picture (zoom 1, one
// pixel per dot), the picture unpacked from packed, and the given font.
inline void Place(TKaObj& obj, int left, int top, int w, int h, const Bytes& packed, const gfx::Font& font)
{
    obj.SetBounds(left, top, w, h);
    obj.Bmp.SetSize(w, h);
    obj.Bmp.Fill(gfx::clWhite);
    obj.BmpDataSet(packed);
    obj.Bmp.canvas().font = font;
}

// A white picture with black pixels at the given points.
inline gfx::Bitmap Picture(int w, int h, std::initializer_list<std::pair<int, int>> black = {})
{
    gfx::Bitmap b(w, h);
    b.Fill(gfx::clWhite);
    for (auto [x, y] : black)
        b.SetPixel(x, y, gfx::clBlack);
    return b;
}

// Rendered-text block as the records carry it.
inline Bytes Rendered(int w, int h, const Bytes& packed)
{
    return Cat({Be16(w), Be16(h), Be16(int(packed.size())), packed});
}

// The readers' rule for one counted state text at rec[at]: single-byte when
// the bytes before the first zero, plus that zero, make up the count.
inline bool ReadAsWide(const Bytes& rec, std::size_t at)
{
    const std::size_t n = ka::GetBE16(&rec[at]);
    std::size_t z = 0;
    while (at + 2 + z < rec.size() && rec[at + 2 + z] != 0)
        ++z;
    return z + 1 != n;
}

// Fixture: every face counts as installed, the project is fresh.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        prj::SetFontInstalledCheck([](const QString&) { return true; });
    }
    void TearDown() override { prj::SetFontInstalledCheck({}); }
};

// Record tests that read through the converter library the program loads.
class ConverterRecordTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        const ka::Result loaded = lib_.Load();
        ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    }
    prj::ConverterLib lib_;
};

} // namespace rec_testing
