/*
 * Flags on the shared model are set before their signal goes out, so a view that reads Gorm() in
 * its slot finds the new state.
 */
#include "projectnotifier.h"

#include "model/projectmodel.h"

namespace prj {

TProjectNotifier& Notifier()
{
    static TProjectNotifier notifier;
    return notifier;
}

void SetModified(bool modified)
{
    TProjectModel& g = Gorm();
    if (g.Modified == modified)
        return;
    g.Modified = modified;
    emit Notifier().ModifiedChanged(modified);
}

void MarkChanged()
{
    Gorm().Compiled = false;
    SetModified(true);
}

void MarkObjectsChanged(int pageNo)
{
    MarkChanged();
    emit Notifier().ObjectsChanged(pageNo);
}

} // namespace prj
