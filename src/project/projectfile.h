#pragma once
// The project on disk: the project file (base path + ".qvf": a 512-byte
// little-endian header with the panel model, controller, link settings,
// project-wide settings and passwords, then the common area and every page
// as segments; for the keypad-only machines the 20 key-string bytes), the
// page titles (".Til") and the start screen (".Sta").
#include "objects/result.h"
#include "project/projcontainer.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace prj {

inline constexpr char kProjectFileSuffix[] = ".qvf";
inline constexpr char kTitleFileSuffix[] = ".Til";
inline constexpr char kStartScreenFileSuffix[] = ".Sta";
inline constexpr std::size_t kKeyStringFileSize = 532;
// The longest title the title file gives a page: no panel row is wider, and
// the page manager takes no more. A longer line is cut.
inline constexpr qsizetype kMaxTitleBytes = 255;

// The project's version from the version stored in a file: 120 from 120
// up, 90 up to 100, else as stored.
int FileVersionOf(std::uint32_t stored);

// The 512 header bytes of the project as it stands.
std::vector<std::uint8_t> ProjectHeaderBytes();
// The whole project file: the header, then the key-string bytes, or the
// common area as the image holds it and each page record back to back
// (every page, also those the image could not take).
std::vector<std::uint8_t> ProjectFileBytes();
// The 20 key-string bytes of the keypad-only machines' project file.
std::vector<std::uint8_t> KeyStringBytes();
// The title file: "[Title]", then one line per page, in the configured
// single-byte code page, CR LF after each line.
QByteArray TitleFileBytes();
// The start-screen file of the record's bytes.
std::vector<std::uint8_t> StartScreenFileBytes(std::span<const std::uint8_t> record);

// Writes the project's files to basePath + ".qvf", ".Til" and ".Sta" (the
// caller built the image first). A project whose name begins with "~" (a
// backup copy opened as it is) or an empty base path is refused. The three
// are replaced as one set (TFileSet, journal ProjectJournalPath): a save cut
// short at any moment leaves the old set or, once finished at the next open
// or save, the new one; the failure names the file. The ".Sta" file is
// removed while the start screen is empty; the keypad-only machines write
// the project file alone. FileVersion becomes CurVersion.
ka::Result WriteProjectFile(const QString& basePath);

// The journal of a save of basePath's files: a hidden file beside them.
QString ProjectJournalPath(const QString& basePath);
// Finishes a save of basePath's files that was cut short once its journal
// was whole, and removes the temporary files of saves cut short before; a
// failure names the file. Opening and saving do it first.
ka::Result FinishInterruptedSave(const QString& basePath);

// A project's files read and checked, not yet taken into the project. The
// segments and the start-screen record are views into the bytes held here,
// so it is filled in place and never copied.
struct TProjectFiles {
    TProjectFiles() = default;
    TProjectFiles(const TProjectFiles&) = delete;
    TProjectFiles& operator=(const TProjectFiles&) = delete;

    QString File;
    QByteArray Bytes;
    bool KeyString = false;
    std::vector<TProjSegment> Segments; // the common area, then each page
    QString TitlesFile;
    bool HasTitles = false;
    std::vector<QByteArray> Titles; // a line each, for the pages at most
    std::size_t TitleCount = 0; // the lines of the title file
    std::size_t TitlesCut = 0; // longer than kMaxTitleBytes
    QByteArray StartScreen;
    std::span<const std::uint8_t> StartRecord;
};

// Reads the project file and its companions companionBase + ".Til" and
// ".Sta" and checks them, once a save of either base cut short is finished
// (FinishInterruptedSave); the project is not touched. A file that cannot be
// read or is damaged (truncated header or key-string bytes, a segment out
// of order or cut short, stray bytes, a damaged start-screen file) fails
// with the file and the offset; so does one of more pages than the page
// table of any panel model holds. Of the title file only a line for each
// page is kept, each of at most kMaxTitleBytes, the others counted.
ka::Result ReadProjectFiles(const QString& file, const QString& companionBase, TProjectFiles& files);
// Takes checked files into the released project: header, device table,
// model data and image buffer, common area, page records, titles (a title
// file whose count of titles differs from the count of pages is told, and
// the pages are kept with their titles padded or cut), start screen; opens the first page (a project of an older version: every page,
// each stored again in the current format), or the key-string window. A
// common area whose records are damaged is reported to the user; the pages
// still load.
void ApplyProjectFiles(const TProjectFiles& files);
// Both: a failure has changed nothing.
ka::Result LoadProjectFile(const QString& file, const QString& companionBase);

// The next line of a text file: bytes up to a line feed (not kept, nor a
// carriage return before it), a NUL byte (kept, and it ends the line) or the
// end of the file. Of a line longer than limit bytes the first limit are
// kept and cut is set; the rest is passed over.
QByteArray ReadTextLine(QIODevice& file, qsizetype limit = std::numeric_limits<qsizetype>::max() - 1,
                        bool* cut = nullptr);
// The lines ReadTextLine would read from here to the end of the file.
std::size_t CountTextLines(QIODevice& file);

} // namespace prj
