#pragma once
// A fresh project model and panel model that read the machine files the
// build puts beside the program, as the program finds them at start-up.
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"

namespace testing_model {

inline void StartWithShippedMachines()
{
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = mdl::ComputeAppPath();
    KaType().InitModelContext();
}

} // namespace testing_model
