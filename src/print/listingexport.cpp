/*
 * Reads a table model into a plain listing and writes that listing as text or as an xlsx workbook.
 * ReadListing must run first, as both writers work from the copied labels and values and not from
 * the model. Each writer fills a temporary file and swaps it in at the end, so an error on the way
 * returns a failed result and the target keeps its content. Opening the finished file is a
 * separate step through a replaceable function.
 */
#include "listingexport.h"

#include "model/msgno.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace prn {

namespace {

constexpr int kDashCount = 62;

FileOpener& Opener()
{
    // Created on first use and returned by reference, so SetFileOpener changes the very object
    // OpenFile calls.
    static FileOpener opener;
    return opener;
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

int ObjDataLabelMessage(const QString& field)
{
    static const std::pair<const char*, int> labels[] = {
        {"ObjID", kMsgLabelObjID},         {"ObjName", kMsgLabelObjName},     {"ObjLoc", kMsgLabelObjLoc},
        {"ObjSize", kMsgLabelObjSize},     {"ObjType", kMsgLabelObjType},     {"Page", kMsgLabelPage},
        {"PageNum", kMsgLabelPage},        {"ReadAddr", kMsgLabelReadAddr},   {"ReadID", kMsgLabelReadID},
        {"ReadPort", kMsgLabelReadPort},   {"WriteAddr", kMsgLabelWriteAddr}, {"WriteID", kMsgLabelWriteID},
        {"WritePort", kMsgLabelWritePort}, {"CallAddr", kMsgLabelCallAddr},   {"CallID", kMsgLabelCallID},
        {"CallPort", kMsgLabelCallPort},   {"Descript", kMsgLabelDescript},
    };
    // The comparison is case-sensitive. "Page" and "PageNum" share one message, so both columns
    // carry the same label.
    for (auto [name, message] : labels)
        if (field == QLatin1StringView(name))
            return message;
    return -1;
}

TListing ReadListing(QAbstractItemModel& model)
{
    // A model that loads in batches counts only the rows fetched so far, so rowCount is complete
    // only after this loop.
    while (model.canFetchMore({}))
        model.fetchMore({});
    TListing listing;
    const int columns = model.columnCount();
    for (int c = 0; c < columns; ++c)
        listing.Labels << model.headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < columns; ++c)
            values << model.data(model.index(r, c));
        listing.Rows.push_back(std::move(values));
    }
    return listing;
}

QByteArray ListingText(const TListing& listing)
{
    // A listing without rows gives just these 62 dashes. One row with ObjID 0 gives dashes, "ObjID
    // = 0" and dashes again, with CR LF after the first two lines.
    const QByteArray dashes(kDashCount, '-');
    QByteArray out;
    for (const QVariantList& row : listing.Rows) {
        out += dashes + "\r\n";
        for (int c = 0; c < listing.Labels.size(); ++c) {
            // The labels set the number of lines: a row that is too short is filled up with unset
            // values, and values beyond the last label are left out.
            const QVariant value = c < row.size() ? row[c] : QVariant();
            out += (listing.Labels[c] + QStringLiteral(" = ") + (value.isNull() ? QString() : value.toString()))
                       .toUtf8() +
                   "\r\n";
        }
    }
    out += dashes;
    return out;
}

ka::Result WriteListingText(const QString& path, const TListing& listing)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ka::Result::Failed(QStringLiteral("Cannot write %1: %2").arg(Native(path), file.errorString()));
    const QByteArray text = ListingText(listing);
    // A short write skips the commit, and QSaveFile then discards its temporary file when it is
    // destroyed. The target is replaced only by commit().
    if (file.write(text) != text.size() || !file.commit())
        return ka::Result::Failed(QStringLiteral("Cannot write %1: %2").arg(Native(path), file.errorString()));
    return ka::Result::Success();
}

ka::Result WriteListingWorkbook(const QString& path, const TListing& listing)
{
    auto failed = [&path](const QString& why) {
        return ka::Result::Failed(QStringLiteral("Cannot write %1: %2").arg(Native(path), why));
    };
    // Reserve a name beside the target, then let the writer fill it.
    const QFileInfo target(path);
    // The temporary file lies in the target's own directory because rename() cannot move a file
    // across file systems.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return failed(temp.errorString());
    // Closing keeps the file and its name, and automatic removal stays on, so the failure returns
    // below also delete it.
    temp.close();
    const QByteArray tempName = QFile::encodeName(temp.fileName());

    lxw_workbook* book = workbook_new(tempName.constData());
    if (!book)
        return failed(QStringLiteral("the workbook cannot be created"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    auto cell = [sheet](int row, int column, const QString& text) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
    };
    // Without a sheet the code still goes on to workbook_close, which frees the book; the failure
    // is returned only after that.
    if (sheet) {
        for (int c = 0; c < listing.Labels.size(); ++c)
            cell(0, c, listing.Labels[c]);
        // Row 0 holds the labels, so listing row 0 lands in sheet row 1. Unset values write no
        // cell, while an empty text is still passed to the writer.
        for (std::size_t r = 0; r < listing.Rows.size(); ++r)
            for (int c = 0; c < listing.Rows[r].size(); ++c)
                if (!listing.Rows[r][c].isNull())
                    cell(int(r) + 1, c, listing.Rows[r][c].toString());
    }
    const lxw_error closed = workbook_close(book);
    if (!sheet)
        return failed(QStringLiteral("the workbook cannot be created"));
    if (closed != LXW_NO_ERROR)
        return failed(QString::fromUtf8(lxw_strerror(closed)));
    // rename() replaces an existing file in one step.
    if (std::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename the temporary name is gone and the file belongs to the target path, so the
    // destructor has nothing to remove.
    temp.setAutoRemove(false);
    return ka::Result::Success();
}

FileOpener SetFileOpener(FileOpener opener)
{
    // Opener() is a reference, so the old function is moved out before the new one takes its
    // place.
    FileOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

bool OpenFile(const QString& path)
{
    if (Opener())
        return Opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace prn
