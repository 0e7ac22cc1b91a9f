#!/bin/sh
# check-layers on a small tree with one include of each kind it must refuse,
# beside includes it must allow: it exits 1 and lists exactly the refused ones.
# Usage: check-layers-test.sh SOURCE_DIR
out=$(python3 "$1/scripts/check-layers" "$1/tests/layers/fixture/src")
status=$?
[ $status -eq 1 ] || { echo "expected exit 1, got $status:"; echo "$out"; exit 1; }
bad=0
for expected in \
  'geometry/model/Bad.h:2: #include <QPointF>  (Qt in the plain library geometry_model)' \
  'geometry/model/Bad.h:3: #include "geometry/board/BulGeo.h"  (geometry_model may not use geometry_board)' \
  'web/Reaches.h:3: #include "browser/BrowserWindow.h"  (web may not use browser)' \
  'journal/Widgets.h:2: #include "common/widgets/MyPanel.h"  (journal may not use common_widgets)' \
  'stray/Lost.h: in no library of layers.txt'; do
  echo "$out" | grep -qxF "$expected" || { echo "not reported: $expected"; bad=1; }
done
lines=$(echo "$out" | tail -n +2 | wc -l)
[ "$lines" -eq 5 ] || { echo "expected 5 refused includes, got $lines:"; echo "$out"; bad=1; }
[ $bad -eq 0 ] && echo "check-layers refuses what it must and allows the rest"
exit $bad
