#pragma once
// A project to list: the print project, with menu captions that name their
// item ("[MmHide]"), the page texts of the listing and a boot-screen page
// the test can open.
#include "printtesting.h"

#include "print/objdatarow.h"

#include <QTemporaryDir>

namespace listing_testing {

class ListingHost : public image_testing::FakeHost {
public:
    QString MenuCaption(const QString& name) const override { return u'[' + name + u']'; }
    prj::TBootScreenPage BootScreenPage() const override { return Boot; }

    prj::TBootScreenPage Boot;
};

class ListingTest : public print_testing::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        Gorm().UserPath = dir_.path() + u'/';
        const std::pair<int, const char*> texts[] = {
            {kMsgSystem, "System"}, {kMsgPagesRoot, "Page"}, {kMsgBootScreen, "Boot Screen"},
            {137, "Object ID"}, {138, "Object Name"}, {139, "Object Location"}, {140, "Object Size"},
            {141, "Object Type"}, {142, "Page Number"}, {143, "Read Address"}, {144, "Read UnitAddr"},
            {145, "Read Port"}, {146, "Write Address"}, {147, "Write UnitAddr"}, {148, "Write port"},
            {149, "Call Address"}, {150, "Call UnitAddr"}, {151, "Call Port"}, {152, "Description"},
        };
        for (auto [n, text] : texts)
            image_testing::SetMessage(n, text);
    }

    // The fixture project: a bit condition and key 2 project-wide, a numeric
    // display on page 0, page 1 hidden.
    static void FixtureProject()
    {
        TPgJmpRec& jump = *prj::AddSysPgJump();
        jump.DevAddr = 0x1000;
        jump.CondKind = kCondBit;
        jump.UseDevName = 0;
        jump.Station = 1;
        jump.Port = 0;
        TPgFunKeyRec& key = Gorm().SysFunKeys[2];
        key.BtnKind = bkSetOn;
        key.WriteAddr = 0x2000;
        key.WriteUseDevName = 0;
        key.WriteStation = 2;
        key.WritePort = 1;
        key.ReadAddr = -1;
        key.CallAddr = -1;
        Gorm().SysFunKeyUsed[2] = 1;
        AddPageOf([](THmPageData& p) {
            Put<TKaVal>(p, otNumericDisplay, 10, 20, 40, 8, [](TKaVal& v) {
                v.UseDevName = false;
                v.DevAddr = 0x1A00;
                v.Station = 1;
                v.Port = 0;
            });
        });
        AddPageOf([](THmPageData& p) { p.PageHide[0] = 1; });
    }

    // A row in one line: type, page number, Page, name, place, size and the
    // three references as address/station/port ("-" for unset).
    static QString Describe(const prn::TObjDataRow& r)
    {
        auto ref = [](const std::optional<prn::TObjDataRef>& d) {
            if (!d)
                return QStringLiteral("-");
            return QStringLiteral("%1/%2/%3").arg(d->Addr).arg(d->ID).arg(d->Port.value_or(QStringLiteral("-")));
        };
        return QStringLiteral("%1 %2 %3|%4|%5|%6 R %7 W %8 C %9")
            .arg(r.ObjType)
            .arg(r.PageNum)
            .arg(r.Page, r.ObjName, r.ObjLoc, r.ObjSize, ref(r.Read), ref(r.Write), ref(r.Call));
    }
    // The rows one a line, to compare with lines.
    static std::string Describe(const std::vector<prn::TObjDataRow>& rows)
    {
        QStringList out;
        for (const prn::TObjDataRow& r : rows)
            out << Describe(r);
        return out.join(u'\n').toStdString();
    }
    static std::string Lines(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

    QTemporaryDir dir_;
    ListingHost listingHost_;
};

} // namespace listing_testing
