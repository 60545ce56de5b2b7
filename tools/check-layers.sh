#!/usr/bin/env bash
# The folders of src/ stand in one order, lowest first; a file may include
# from its own folder and from folders below it, never from one above. A
# folder's ui/ and editor/ parts belong to the folder.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
order=(platform config filelist metadata playlist links undo rename cddb install uninstall app cli)

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
bad=0
cd "$src"
for folder in */; do
    folder=${folder%/}
    if [ -z "${rank[$folder]+x}" ]; then
        echo "src/$folder is not in the order of folders in $0"; bad=1; continue
    fi
done
while IFS=: read -r file include; do
    from=${file%%/*}
    to=${include%%/*}
    [ "$from" = "$to" ] && continue
    [ -z "${rank[$to]+x}" ] && continue # not one of ours (a path of a library)
    if [ "${rank[$from]}" -lt "${rank[$to]}" ]; then
        echo "$file includes $include: $from stands below $to"; bad=1
    fi
done < <(grep -rEo --include='*.h' --include='*.cpp' '^#\s*include\s+"[a-z0-9_]+/[^"]+"' . |
         sed -E 's|^\./||; s|:#\s*include\s+"|:|; s|"$||')
[ $bad -eq 0 ] && echo "every include runs downward: ${order[*]}"
exit $bad
