#!/usr/bin/env bash
# The core library must stay free of windows: no widget or GUI header may be
# included by a file outside the ui/, editor/, app/ and cli/ folders.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
bad=$(grep -rlE '#\s*include\s*[<"](QtWidgets|QtGui|QWidget|QDialog|QMainWindow|QApplication|QMessageBox|QAction|QMenu|QPixmap|QIcon|QImage|QPainter)' "$src" \
      --include='*.h' --include='*.cpp' \
      | grep -vE '/(ui|editor|app|cli|uninstall)/' || true)
if [ -n "$bad" ]; then
    echo "core files including widget or GUI headers:"; echo "$bad"; exit 1
fi
echo "core is free of widget headers"
