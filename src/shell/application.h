// Application-wide set-up: name, Dutch translations, the program's folder.
#pragma once

class QApplication;

namespace rlv {

void prepareApplication(QApplication& app);

} // namespace rlv
