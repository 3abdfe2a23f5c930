#!/usr/bin/env bash
# What the standing field's memory holds, from the files that
# FIELD_IDLE_HEAP=<prefix> tests/outside/field_idle.sh leaves:
#   tests/outside/field_memory.sh <prefix>
# <prefix>.smaps gives the resident memory by kind of mapping, and heaptrack's
# record (<prefix>.heaptrack.*) the heap's bytes by owner: the bytes not freed
# when the program was ended, each put under its kind (a picture as uploaded,
# the pixels made from it to draw, the frames, the map...) and, for the
# pictures, the game family whose call made them (the innermost family
# function on the stack). The stacks are written to <prefix>.stacks.
set -u
prefix="${1:?prefix of FIELD_IDLE_HEAP}"
record=$(ls "$prefix".heaptrack.* 2> /dev/null | head -1)
[ -n "$record" ] || { echo "no heaptrack record $prefix.heaptrack.*"; exit 1; }

echo "resident memory by mapping (MB):"
awk '/^[0-9a-f]+-[0-9a-f]+ / {
       name = $6
       if (name == "" || name == "[heap]") kind = "heap and other anonymous memory"
       else if (name ~ /^\[stack/) kind = "main stack"
       else if (name ~ /^\[/) kind = "kernel ([vdso], [vvar])"
       else if (name ~ /\/game\//) kind = "the program, platform and plug-ins (code, data)"
       else if (name ~ /LLVM|swrast|_dri|libGL|libgallium|libz3|libglapi|libEGL|libdrm/) kind = "OpenGL on the processor (Mesa, LLVM)"
       else if (name ~ /SYSV|\/dev\/shm|memfd/) kind = "memory shared with the X server"
       else kind = "other system libraries (C/C++ runtime, SDL, X11, sound, fonts)"
       next
     }
     /^Rss:/ { kb[kind] += $2; total += $2 }
     END {
       for (k in kb) printf "  %7.1f  %s\n", kb[k] / 1024, k | "sort -rn"
       close("sort -rn")
       printf "  %7.1f  resident\n", total / 1024
     }' "$prefix.smaps"

heaptrack_print -f "$record" -p 0 -a 0 -T 0 --flamegraph-cost-type leaked -F "$prefix.stacks" > /dev/null
echo "heap in use by owner (MB):"
awk 'function family(s,    n, frames, i) {
       n = split(s, frames, ";")
       for (i = n; i > 0; --i) {
         if (frames[i] ~ /rivals::/) return "rivals (robots, effects)"
         if (frames[i] ~ /munitions::|fire_field::/) return "weapons"
         if (frames[i] ~ /gadgets::|spw_frame::/) return "special weapons"
         if (frames[i] ~ /hudview::|hudchat::/) return "HUD"
         if (frames[i] ~ /loot::|item_block::/) return "items"
         if (frames[i] ~ /terrain::/) return "map tiles and backgrounds"
         if (frames[i] ~ /prompt::/) return "notices"
         if (frames[i] ~ /cursor::/) return "pointer"
         if (frames[i] ~ /CScreenHost|screenkit::|standin::/) return "screens"
       }
       return "others"
     }
     {
       bytes = $NF
       s = $0
       if (s ~ /UiRender|EnsureWindow|IsHeadless|glX|XOpenDisplay/)
         kind = "window: SDL, OpenGL, X and the platform copies of the picture"
       else if (s ~ /TextRenderer|TTF_|FontFor|LineHeight/) kind = "text: fonts, laid-out lines"
       else if (s ~ /blitdll::/) {
         if (s ~ /BuildFrame|Library::Present|KeepGround|DrawOnGround|ScreenBuffer|InitOutline/)
           kind = "frames: being built, shown, kept ground"
         else if (s ~ /ReadPicture|Surface::Touch/) kind = "pictures as uploaded: " family(s)
         else if (s ~ /Surface::(Build|Restore|Runs)|FindOpaqueRuns|Canvas/) kind = "pixels made to draw: " family(s)
         else kind = "graphics library: surface records, slots"
       } else if (s ~ /terrain::/) kind = "map: cells, layers, cell states"
       else if (s ~ /audiodll::/) kind = "sounds, decoded"
       else kind = "the rest (windows, tables, strings, sprite indexes)"
       held[kind] += bytes
       total += bytes
     }
     END {
       for (k in held) {
         if (held[k] >= 52429) printf "  %7.1f  %s\n", held[k] / 1048576, k | "sort -rn"
         else small += held[k]
       }
       close("sort -rn")
       printf "  %7.1f  owners under 0.05 MB each\n", small / 1048576
       printf "  %7.1f  heap in use\n", total / 1048576
     }' "$prefix.stacks"
