# bash completion of vek and vep, installed as completions/vek and completions/vep.
#
# A word completes to file names; after a /x or /X in it, to the exclude file's name behind the
# option (`/xconf/of` to `/xconf/office.exc`); a lone `/` is also offered the option letters.
# vep takes its first word whole, as a report name, so there only file names are offered.
# A word that starts with - is offered the long options (and their values after the =) and
# the files whose names start so; the word after --sort, --format, --top or vek's --by their
# values (vek's sort keys include those of its view by program); a word after -- only file
# names. bash breaks words at '=' (COMP_WORDBREAKS), so
# "--sort=p" reaches the function as "--sort", "=" and "p": the value is completed alone.

# _vek_add_files PREFIX PART: the files and folders whose names start with PART, PREFIX in
# front of each, a folder with a slash after it.
_vek_add_files() {
  local name
  while IFS= read -r name; do
    [[ -d $name ]] && name+=/
    COMPREPLY+=("$1$name")
  done < <(compgen -f -- "$2")
}

# _vek_add_options PROGRAM WORD: the long options, or the values of the one before the =,
# that start with WORD.
_vek_add_options() {
  local words
  case $2 in
    --*=*)
      words=$(_vek_option_values "${2%%=*}" "$1")
      [[ -n $words ]] || return
      ;;
    *)
      words="--sort= --reverse --top= --total --format= --exclude= --quiet -q --help --version"
      [[ $1 == vep ]] && words+=" --compare --changed"
      [[ $1 == vek ]] && words+=" --by= --follow-handles"
      ;;
  esac
  local prefix=
  [[ $2 == *=* ]] && prefix=${2%%=*}=
  local value
  while IFS= read -r value; do
    [[ -n $value ]] && COMPREPLY+=("$prefix$value")
  done < <(compgen -W "$words" -- "${2#"$prefix"}")
}

# _vek_option_values OPTION PROGRAM: the values of a long option of PROGRAM that takes
# keywords, one a word.
_vek_option_values() {
  case $1 in
    --sort)
      if [[ $2 == vek ]]; then
        echo "name exec sr-rqst sr-pfrm sr-pct sw-rqst sw-pfrm sw-pct pfrm runs files"
      else
        echo "name exec sr-rqst sr-pfrm sr-pct sw-rqst sw-pfrm sw-pct pfrm"
      fi
      ;;
    --format) echo "table csv json svg html" ;;
    --top) echo "all" ;;
    --by) if [[ $2 == vek ]]; then echo "file program run program,file"; fi ;;
  esac
}

_vek_complete() {
  local program=${1##*/} cur=${COMP_WORDS[COMP_CWORD]}
  local letters="/r /x" rest option part values index
  [[ $program == vep ]] && letters="/X"
  COMPREPLY=()
  local prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}

  # After --, every word is a name.
  for ((index = 1; index < COMP_CWORD; index++)); do
    if [[ ${COMP_WORDS[index]} == -- ]]; then
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
    fi
  done

  # A value after '=' that bash took for a word of its own ("--sort" "=" "p"), or after
  # the option as the word before ("--sort" "p").
  option=
  if [[ $cur == = ]]; then
    option=$prev cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $prev == --* && $cur != -* ]]; then
    option=$prev
  fi
  if [[ -n $option ]]; then
    values=$(_vek_option_values "$option" "$program")
    if [[ -n $values ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
      return 0
    fi
    [[ $prev == = || $cur == "" && ${COMP_WORDS[COMP_CWORD]} == = ]] && return 0
  fi

  if [[ $cur == -* ]]; then
    _vek_add_options "$program" "$cur"
    _vek_add_files "" "$cur"
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *[=/] ]]; then
      compopt -o nospace 2>/dev/null
    fi
    return 0
  fi

  if [[ $program == vep && $COMP_CWORD -eq 1 ]] || [[ $cur != */[xX]* && $cur != / ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return 0
  fi

  if [[ $cur == / ]]; then
    read -ra COMPREPLY <<<"$letters"
    _vek_add_files "" "$cur"
  else
    # The leftmost /x or /X behind which a file name can follow is the option: the same choice
    # the programs make when they read the finished word.
    rest=$cur
    option=
    while [[ $rest == */[xX]* ]]; do
      option+=${rest%%/[xX]*}
      rest=${rest#"${rest%%/[xX]*}"}
      option+=${rest:0:2}
      part=${rest:2}
      if [[ -n $(compgen -f -- "$part") ]]; then
        _vek_add_files "$option" "$part"
        break
      fi
      rest=$part
    done
    # The word may also be a path of its own (a folder whose name starts with x, say).
    _vek_add_files "" "$cur"
  fi
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == */ ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _vek_complete vek vep
