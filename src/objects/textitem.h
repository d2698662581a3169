#pragma once
// One line of an object text: the text and its length in UTF-16 code units,
// as the records store it.
#include <QString>

struct TTextItem {
    int length = 0;
    QString text;

    TTextItem() = default;
    explicit TTextItem(const QString& line) : length(int(line.size())), text(line) {}
    bool operator==(const TTextItem&) const = default;
};
