// Font names are stored in the code page of the Text/CodePage setting and
// read back from it: a Chinese panel's font survives a save and reload.
#include "recordtesting.h"

#include "common/objcreator.h"
#include "common/tempsettings.h"
#include "model/settingskeys.h"
#include "model/textcodepage.h"
#include "objects/msgtxt.h"
#include "objects/panelfont.h"
#include "objects/recordlayout.h"
#include "project/converterlib.h"
#include "project/stateobjrecords.h"

using namespace rec_testing;
using testing_bytes::Hex;
using testing_bytes::ToHex;

TEST_F(RecordTest, FontNameStoredAndReadInTheCodePageOfTheSetting)
{
    const testing_settings::TempSettings settingsOfTheTest("FontCodePage");
    settings::Write(settings::kTextCodePage, QStringLiteral("CP950"));
    ASSERT_EQ(mdl::ApplyTextCodePage(), QByteArray("CP950"));

    const QString face = QStringLiteral("細明體");
    TMsgTxt obj;
    Place(obj, 0, 0, 20, 10, {}, gfx::Font{face, 9, 0});
    Bytes rec;
    ASSERT_GT(prj::AppendMsgTxtRecord(rec, obj), 0u);
    const std::size_t at = ka::layout::kMsgTxtFontAt - 2; // the font name's byte count, then the name
    EXPECT_EQ(ToHex(Bytes(rec.begin() + at, rec.begin() + at + 9)), ToHex(Hex("00 07 B2 D3 A9 FA C5 E9 00")));

    prj::ConverterLib lib;
    const ka::Result loaded = lib.Load();
    ASSERT_TRUE(loaded.Ok) << loaded.Error.toStdString();
    std::unique_ptr<TKaObj> read = testing_objects::CreateObj(otMessageText);
    ASSERT_EQ(lib.Converters().DatatoObjInfo(read.get(), rec.data(), 0, rec.size()), int(rec.size()));
    EXPECT_EQ(read->Bmp.canvas().font.Name, face);
}
