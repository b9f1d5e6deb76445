// Qt's own texts (file and print dialogs, the text boxes' context menu, standard buttons) in Japanese.
#pragma once

namespace platform {

// Installs Qt's Japanese translation of its base modules (qtbase_ja.qm from Qt's translations folder)
// once per process; true when it is in force. Without the file Qt's texts stay English and nothing
// else changes. Call after the application object exists and before the first dialog.
bool installQtTranslations();

}  // namespace platform
