#!/bin/sh
# vexlo make-criteria, then vexlo check: a model solution graded against the
# criteria written from it is right, for frameworks, polygons and solids.
# Usage: make_criteria_round_trip.sh VEXLO COURSE SCRATCH
set -e
vexlo=$1 course=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch" && cp -r "$course" "$scratch/course"
c=$scratch/course/content
fw=$c/space/frameworks/cube.files fig=$c/polygons/figures/figure.files sol=$c/space/solids/solids.files
# The models: the sample course's own answer, sample and given bodies.
cp "$fw/cube.ezk.answer" "$scratch/cube-model.ezk"
cp "$fig/figure.tng.sample" "$scratch/figure-model.tng"
cp "$sol/solids.spa" "$scratch/solids-model.spa"
rm "$fw/cube.ezk.answer" "$fig/figure.tng.2" "$sol/solids.spa.2"
"$vexlo" make-criteria "$fw/cube.ezk" "$scratch/cube-model.ezk"
"$vexlo" make-criteria "$fig/figure.tng" "$scratch/figure-model.tng"
"$vexlo" make-criteria "$sol/solids.spa" "$scratch/solids-model.spa"
u=$scratch/course/users/model
mkdir -p "$u/space/frameworks/cube.files" "$u/polygons/figures/figure.files" "$u/space/solids/solids.files"
cp "$scratch/cube-model.ezk" "$u/space/frameworks/cube.files/cube.ezk"
cp "$scratch/figure-model.tng" "$u/polygons/figures/figure.files/figure.tng"
cp "$scratch/solids-model.spa" "$u/space/solids/solids.files/solids.spa"
for page in space/frameworks/cube.htm:cube.ezk polygons/figures/figure.htm:figure.tng space/solids/solids.htm:solids.spa; do
  "$vexlo" check "$c/${page%%:*}" "${page##*:}" --user model | grep -q "^code: 1$" || { echo "not right: $page"; exit 1; }
done
# A frameworks exercise that shows a sample gets no answer.
cp "$scratch/cube-model.ezk" "$fw/cube.ezk.sample"
if "$vexlo" make-criteria "$fw/cube.ezk" "$scratch/cube-model.ezk" 2>/dev/null; then echo "answer beside a sample"; exit 1; fi
echo "round trip: right"
