#pragma once
// The code page of the single-byte texts and font names in panel records
// stands in for the desktop's ANSI code page: the per-user setting
// Text/CodePage, read once at start-up. The language of the editor's texts
// does not change it.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace mdl {

// Reads the setting and makes it the code page of ka::WideToAnsiText and
// ka::AnsiToWideText; a code page the system cannot convert gives the
// default. Returns the code page in use.
QByteArray ApplyTextCodePage();

// The refusal of a text that is stored single-byte: the message naming the
// characters the code page in use cannot hold and the code page; empty when
// it holds them all. Entries ask ui::AcceptCodePageText, which shows it.
QString CodePageRefusal(QStringView text);

} // namespace mdl
