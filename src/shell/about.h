// The about screen (the people behind the program) and the address screen.
#pragma once

#include "platform/screens.h"
#include "platform/toolbar.h"

#include <memory>

namespace rlv {

class Reclame5 : public platform::ChildScreen {
    Q_OBJECT
public:
    Reclame5();
    ~Reclame5() override;
    void onLoad() override;
    void closeRequested() override { sluiten(); }

    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    void sluiten();
    void naarAdressen();
    void help();

private:
    void onButton(int index, const QString& key);
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar;
};

class Adressen : public platform::ChildScreen {
    Q_OBJECT
public:
    Adressen();
    ~Adressen() override;
    void onLoad() override;
    void closeRequested() override { sluiten(); }

    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    void sluiten();

private:
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar;
};

// The address text as the address screen shows it.
QString addressText();

} // namespace rlv
