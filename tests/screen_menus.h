// Finding a screen's own menu items by their names.
#pragma once

#include "platform/screens.h"

#include <QAction>
#include <QMenu>

namespace rlv::testing {

inline QAction* menuAction(platform::ChildScreen* screen, const QString& name)
{
    for (QMenu* m : screen->menus())
        for (QAction* a : m->actions())
            if (a->objectName() == name)
                return a;
    return nullptr;
}

} // namespace rlv::testing
