// Edit > Page image: the page being edited onto the clipboard or into a BMP
// file; the hidden File > Bitmap dumps: the current object's picture and the
// page in the panel's vertical-byte and in a horizontal-byte format, as hex
// text.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/pageimage.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

namespace mw {

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A dump that cannot be written leaves nothing behind and says nothing: the
// dumps are a developer's tool.
void WriteDump(const QString& path, std::span<const std::uint8_t> bytes) { WriteWhole(path, HexDumpText(bytes)); }

QString UserFile(const char* name)
{
    const QString folder = Gorm().UserPath;
    QDir().mkpath(folder);
    return folder + QLatin1String(name);
}

} // namespace

void TGorm::ConnectImageCommands()
{
    const std::pair<const char*, void (TGorm::*)()> commands[] = {
        {"MmImageToClipBrd", &TGorm::MmImageToClipBrdClick}, {"MmImageToFile", &TGorm::MmImageToFileClick},
        {"MmObjBmpSave", &TGorm::MmObjBmpSaveClick},         {"MmPageSave", &TGorm::MmPageSaveClick},
        {"MmPage1Save", &TGorm::MmPage1SaveClick},
    };
    for (const auto& [name, handler] : commands)
        OnCommand(name, handler);
}

void TGorm::MmImageToClipBrdClick()
{
    const int viewMode = Gorm().ViewMode;
    if (viewMode == 1) {
        TImagePage* boot = FirstPage();
        if (!boot)
            return;
        // The boot screen at panel size, stretched onto the window's client.
        std::vector<std::uint8_t> scratch;
        boot->BuildMonoImage(scratch, 0);
        QImage picture(boot->ClientSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(picture.rect(), boot->Image.Image());
        painter.end();
        QGuiApplication::clipboard()->setImage(picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
        return;
    }
    const THmPage* page = HmPage();
    if (!page)
        return;
    QImage picture;
    if (viewMode == 3) {
        picture = PageClientPicture(*page);
    } else {
        // The user-menu pages draw nothing: the page's size, all white.
        picture = QImage(page->ClientSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    QGuiApplication::clipboard()->setImage(picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
}

void TGorm::MmImageToFileClick()
{
    const THmPage* page = HmPage();
    if (!page)
        return;
    ui::FileRequest request;
    request.Mode = ui::FileMode::Save;
    request.Dir = Gorm().BmpDlgDir;
    request.Filter = QStringLiteral("BMP file (*.BMP)");
    request.DefaultSuffix = QStringLiteral("BMP");
    request.Parent = this;
    const QString path = ui::SaveFileName(request);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!PageClientPicture(*page).save(&buffer, "BMP") || !WriteWhole(path, bytes))
        ui::ShowError(QStringLiteral("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(path)), this);
}

void TGorm::MmObjBmpSaveClick()
{
    const THmPage* page = HmPage();
    if (!page || !page->Page.CurObj)
        return;
    WriteDump(UserFile("aa.txt"), page->Page.CurObj->BmpData());
}

void TGorm::MmPageSaveClick()
{
    if (const THmPage* page = HmPage())
        WriteDump(UserFile("Page.txt"), PagePanelBytes(*page));
}

void TGorm::MmPage1SaveClick()
{
    const THmPage* page = HmPage();
    if (!page)
        return;
    const std::vector<std::uint8_t> bytes = PackRowsHorizontal(PageObjectsPicture(*page));
    ui::FileRequest request;
    request.Mode = ui::FileMode::Save;
    request.Filter = QStringLiteral("Text file (*.txt)");
    request.DefaultSuffix = QStringLiteral("txt");
    request.Parent = this;
    const QString path = ui::SaveFileName(request);
    if (!path.isEmpty())
        WriteDump(path, bytes);
}

} // namespace mw
