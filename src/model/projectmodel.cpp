/*
 * Holds the run's one project model in a function-local static, built on first use; ResetGorm
 * destroys it, ending references taken earlier.
 */
#include "projectmodel.h"

TProjectModel::TProjectModel()
{
    ParaRec.Length = 2; // the block is always two words
}

namespace {
std::unique_ptr<TProjectModel>& Instance()
{
    static std::unique_ptr<TProjectModel> model = std::make_unique<TProjectModel>();
    return model;
}
} // namespace

TProjectModel& Gorm() { return *Instance(); }

void ResetGorm() { Instance() = std::make_unique<TProjectModel>(); }
