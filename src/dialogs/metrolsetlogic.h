#pragma once
// The unit symbol dialog without its window: the unit kind, the symbols it
// offers with their picture names, and the write-back. TMetrolSet shows this
// state.
#include <QString>

class TMetrol;

namespace dlg {

struct TMetrolSetControls {
    int MetrolType = -1; // kind 0..6
    int MetrolName = -1; // symbol of the kind
    int NameCount = 0; // symbols the kind offers
};

class TMetrolSetLogic {
public:
    static constexpr int kKinds = 7;

    explicit TMetrolSetLogic(TMetrol& obj) : obj_(obj) {}

    // Symbols a kind offers; 0 for no kind.
    static int EntryCount(int kind);
    // The picture name of symbol i of a kind ("SSQUARE_1"); empty for no kind.
    static QString PictureName(int kind, int i);

    TMetrolSetControls C;

    void FormShow();
    // A new kind offers its symbols and selects the first.
    void MetrolTypeChange();
    // Writes kind and symbol (both kept when no symbol is chosen) and
    // finishes the object.
    void Store();

private:
    TMetrol& obj_;
};

} // namespace dlg
