# Sourced by the command benchmarks. measure CMD...: wall time and processor
# time (user + system) of a command, best of $rounds runs each, printed as
# "WALL CPU"; the machine may be shared, so processor time is the steadier
# figure. Needs $rounds and a scratch folder $work.
TIMEFORMAT='%3R %3U %3S'
measure() {
    local bw=999999 bc=999999 r w c
    for ((r = 0; r < rounds; r++)); do
        { time "$@" >/dev/null 2>&1; } 2>"$work/time"
        read -r w c < <(awk '{print $1, $2 + $3}' "$work/time")
        bw=$(echo "if ($w < $bw) $w else $bw" | bc -l)
        bc=$(echo "if ($c < $bc) $c else $bc" | bc -l)
    done
    echo "$bw $bc"
}
