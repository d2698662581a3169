#pragma once
// Page object: a small marker labelled with a page number. It stores no
// record of its own.
#include "kaobj.h"

class TKaPage : public TKaObj {
public:
    explicit TKaPage(gfx::ControlHost* owner = nullptr);

    int PageNumber = 0;

    void SetPgNum(int n);
    void BmpRePaint() override;
};
