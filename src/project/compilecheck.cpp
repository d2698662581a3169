#include "compilecheck.h"

#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/objrechead.h"
#include "objects/panelfont.h"
#include "objects/recordlayout.h"
#include "objects/recordwalker.h"
#include "project/fontcheck.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "project/projectsave.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <span>

namespace prj {

namespace {

namespace layout = ka::layout;

const QString kErrorMark = QStringLiteral("[Error]");

QString Msg(int n) { return ui::MessageText(n); }

// The byte at offset of rec, when the record holds it.
bool ByteAt(std::span<const std::uint8_t> rec, std::size_t offset, std::uint8_t& value)
{
    if (offset >= rec.size())
        return false;
    value = rec[offset];
    return true;
}

// The zero-terminated single-byte name at offset, cut at the record's end;
// nothing when the record ends before it.
bool FontNameAt(std::span<const std::uint8_t> rec, std::size_t offset, QString& name)
{
    if (offset >= rec.size())
        return false;
    const auto rest = rec.subspan(offset);
    const auto bytes = rest.first(std::size_t(std::find(rest.begin(), rest.end(), std::uint8_t(0)) - rest.begin()));
    name = ka::AnsiToWideText(bytes).value_or(
        QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return true;
}

std::size_t FontNameOffset(TKaObjType type)
{
    switch (type) {
    case otStaticText: return layout::kStTxtAreaAt;
    case otMessageText: return layout::kMsgTxtFontAt;
    case otLamp: return layout::kLightFontAt;
    default: return 0;
    }
}

class PageChecker {
public:
    PageChecker(CheckFindings& findings, int pageNo) : f_(findings), pageNo_(pageNo) {}

    void Walk(std::span<const std::uint8_t> stream)
    {
        // A damaged record ends the walk of its page; the load reports it.
        ka::RecordWalker walker(stream);
        ka::StreamRecord rec;
        while (walker.Next(rec)) {
            if (rec.Code == rcFunctionKey)
                FunctionKey(rec.Bytes);
            else if (rec.Code >= otStaticText && rec.Code <= otBitLampWithValue)
                Object(TKaObjType(rec.Code), rec.Bytes);
        }
    }

private:
    QString PageLabel() const { return Msg(kMsgPageNumber) + u' ' + QString::number(pageNo_); }

    void Error(const QString& line)
    {
        f_.Lines << line;
        ++f_.Errors;
    }

    void FunctionKey(std::span<const std::uint8_t> rec)
    {
        std::uint8_t level = 0;
        if (ByteAt(rec, layout::kFunKeyLevelAt, level) && !FindPasswordLevel(level))
            Error(kErrorMark + Msg(kMsgFunctionKeySet) + QStringLiteral(" (") + PageLabel() + QStringLiteral(") : ") +
                  Msg(kMsgUserLevelError));
    }

    void Object(TKaObjType type, std::span<const std::uint8_t> rec)
    {
        TObjRecHead head;
        if (!head.Decode(rec))
            return;
        const QString lineHead = kErrorMark + ProjectHost().ObjectLabel(type) + QStringLiteral(" [") +
                                 QString::number(head.X0) + u',' + QString::number(head.Y0) + QStringLiteral("] (") +
                                 PageLabel() + QStringLiteral(") : ");
        std::uint8_t value = 0;
        switch (type) {
        case otStaticText:
        case otMessageText:
        case otLamp: {
            QString font;
            if (FontNameAt(rec, FontNameOffset(type), font) && !FontInstalled(font))
                f_.Lines << lineHead + Msg(kMsgFontMissingHead) + u' ' + font + u' ' + Msg(kMsgFontMissingTail);
            break;
        }
        case otButton:
            if (ByteAt(rec, layout::kBtnKindAt, value) && value == bkNone)
                Error(lineHead + Msg(kMsgButtonKindNotSet));
            if (ByteAt(rec, layout::kBtnLevelAt, value) && !FindPasswordLevel(value))
                Error(lineHead + Msg(kMsgUserLevelError));
            break;
        case otNumericInput:
            if (ByteAt(rec, layout::kGetValLevelAt, value) && !FindPasswordLevel(value))
                Error(lineHead + Msg(kMsgUserLevelError));
            break;
        default: break;
        }
    }

    CheckFindings& f_;
    int pageNo_;
};

} // namespace

bool FindPasswordLevel(int level)
{
    if (level == 0)
        return true;
    const auto& entries = Gorm().Passwords;
    return std::any_of(entries.begin(), entries.end(), [level](const TPasswordRec& e) { return e.Level == level; });
}

CheckFindings CollectCheckFindings()
{
    const TProjectModel& g = Gorm();
    CheckFindings f;
    if (g.ProjDpi != 0 && ProjectHost().LogicalDpiX() != g.ProjDpi)
        f.Lines << kErrorMark + Msg(kMsgDpiDiffers);
    for (int k = 0; k < kFunKeyCount; ++k) {
        if (!g.SysFunKeyUsed[std::size_t(k)] || FindPasswordLevel(g.SysFunKeys[std::size_t(k)].UserLevel))
            continue;
        f.Lines << kErrorMark + Msg(kMsgSystem) + u'(' + Msg(kMsgFunctionKeySet) + u' ' + QString::number(k) +
                       QStringLiteral("):") + Msg(kMsgUserLevelError);
        ++f.Errors;
    }
    for (std::size_t p = 0; p < g.PageRecs.size(); ++p)
        if (g.PageRecs[p])
            PageChecker(f, int(p)).Walk(g.PageRecs[p]->Data);
    return f;
}

bool CheckPanelImage()
{
    const CheckFindings f = CollectCheckFindings();
    if (!f.Lines.isEmpty())
        ProjectHost().ShowCheckResults(f.Lines);
    return f.Errors == 0;
}

int MemoryUsedPercent(std::size_t imageLen, std::size_t regionSize)
{
    if (regionSize == 0 || imageLen == 0)
        return 0;
    const auto percent = int(std::uint64_t(imageLen) * 100 / regionSize);
    return percent == 0 ? 1 : percent;
}

CompileOutcome CompileProject()
{
    TProjectModel& g = Gorm();
    CompileOutcome outcome;
    ProjectHost().CommitInspectorEdit();
    AllocImageBuffer();
    outcome.Built = BuildPanelImage() && PageTableFits();
    // In either auto-save mode a compile refreshes the backup copy.
    if (g.AutoSave)
        WriteBackupCopy();
    if (!outcome.Built) {
        ui::ShowMessage(kMsgCompileFailed);
        return outcome;
    }
    outcome.Percent = MemoryUsedPercent(std::size_t(g.ImageLen), RegionSize(g.ObjDataAddr, g.ObjDataAddrEnd));
    outcome.Checked = CheckPanelImage();
    // A failed check still built the image: its size helps the user as much
    // as the faults do.
    ui::ShowText(Msg(outcome.Checked ? kMsgCompileDone : kMsgCompileFailed) + QStringLiteral("\n\n") +
                 Msg(kMsgMemoryUsed) + QString::number(outcome.Percent) + u'%');
    g.Compiled = true;
    return outcome;
}

} // namespace prj
