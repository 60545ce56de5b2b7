# fish completion for mp3quillbeck-cli
# Written by tools/cli-docs.py from the help texts of mp3quillbeck-cli; do not edit.

complete -c mp3quillbeck-cli -f
set -l commands actions cddb desktop discid favourites history info joliet language name2tag names-from options player playlist regex report script strip-wav tag2name tags undo version-check
complete -c mp3quillbeck-cli -l settings-dir -x -a '(__fish_complete_directories)'
complete -c mp3quillbeck-cli -l no-id3v2
complete -c mp3quillbeck-cli -l id3v2 -x -a 'existing always never'
complete -c mp3quillbeck-cli -l id3v2-version -x
complete -c mp3quillbeck-cli -l id3v1 -x
complete -c mp3quillbeck-cli -l codepage -x
complete -c mp3quillbeck-cli -s V
complete -c mp3quillbeck-cli -l version
complete -c mp3quillbeck-cli -s h
complete -c mp3quillbeck-cli -l help
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a actions -d 'the thirteen rename actions as one pipeline (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a cddb -d 'looks albums up in the CD database and names them'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a desktop -d 'register or remove the desktop entries for this user'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a discid -d 'prints the CDDB disc id of files or a CD'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a favourites -d 'list, add or remove favourite folders'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a history -d 'list the batches of the undo log, newest first'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a info -d 'show MPEG or WAV stream information of files'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a joliet -d 'shorten names longer than a Joliet CD keeps'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a language -d 'list the language packs, show or set the one in use'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a name2tag -d 'writes tags taken from the file names (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a names-from -d 'renames files with names from a list, SFV or CDDB file'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a options -d 'list the options, or set one: options set KEY VALUE'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a player -d 'play files or remote-control the media player'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a playlist -d 'writes or reads M3U playlists (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a regex -d 'rename by a list of regular expressions (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a report -d 'semicolon report of a folder tree (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a script -d 'rename by Von/Nach patterns and an action line (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a strip-wav -d 'strip RIFF headers from MP3 data wrapped in WAV files'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a tag2name -d 'renames files after their tags (see --help)'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a tags -d 'show, write or remove ID3v1, Lyrics3 and ID3v2 tags'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a undo -d 'undo the newest batch of renames, or the N newest: undo --batches N'
complete -c mp3quillbeck-cli -n "not __fish_seen_subcommand_from $commands" -a version-check -d 'ask the update server whether a newer version exists'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l remove-group
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l replace -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l cut-to-number
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l unbracket -x -a 'numbers all'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l front
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l collapse-spaces
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l pad-number
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l space-before-capitals -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l replace-first -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l replace-every -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l delete-at -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l insert-at -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l swap-artist-title
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l add -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l case -x -a 'sentence words upper lower'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l pad-separators -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from actions' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l match -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l tags
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l id -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l compilation
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l year -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l genre -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l comment -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l keep-folder
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l cd -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l server -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l http
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb; and not __fish_seen_subcommand_from query name' -a 'query name'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from cddb; and __fish_seen_subcommand_from query name' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from desktop' -l default
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from desktop; and not __fish_seen_subcommand_from register unregister status' -a 'register unregister status'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from desktop; and __fish_seen_subcommand_from register unregister status' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from discid' -l cd -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from discid' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from discid' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from discid' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from discid' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from favourites' -l group -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from favourites; and not __fish_seen_subcommand_from list add remove' -a 'list add remove'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from favourites; and __fish_seen_subcommand_from list add remove' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from history' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from info' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from info' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from info' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from info' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from joliet' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from language; and not __fish_seen_subcommand_from list show set' -a 'list show set'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from language; and __fish_seen_subcommand_from list show set' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l pattern -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l preset -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l lock -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l playlist
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l only-untagged
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l list-presets
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from name2tag' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l kind -x -a 'text sfv cddb'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l number
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l add-mp3
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l entry -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l keep-folder
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l tags
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from names-from' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from options' -l describe
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from options; and not __fish_seen_subcommand_from set' -a 'set'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from options; and __fish_seen_subcommand_from set' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from player; and not __fish_seen_subcommand_from play pause stop previous next' -a 'play pause stop previous next'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from player; and __fish_seen_subcommand_from play pause stop previous next' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from playlist' -l output -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from playlist' -l append
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from playlist; and not __fish_seen_subcommand_from write read' -a 'write read'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from playlist; and __fish_seen_subcommand_from write read' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -l pair -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -l file -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from regex' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from report' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from report' -l output -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from report' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from report' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from report' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l from -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l to -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l actions -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l on -x -a 'source result'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l file -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from script' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from strip-wav' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -l pattern -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -l to -x -a '(__fish_complete_directories)'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tag2name' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -s r
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l mask -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l title -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l artist -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l album -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l year -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l comment -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l track -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l genre -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l author -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l info -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l lyrics-file -r -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l image -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l recursive
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l dry-run
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -s y
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags' -l yes
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags; and not __fish_seen_subcommand_from show write remove genres' -a 'show write remove genres'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags; and __fish_seen_subcommand_from remove' -a 'all id3v2 lyrics3 id3v1'
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from tags; and __fish_seen_subcommand_from show write remove genres' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from undo' -l batches -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from undo' -F
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from version-check' -l server -x
complete -c mp3quillbeck-cli -n '__fish_seen_subcommand_from version-check' -F
