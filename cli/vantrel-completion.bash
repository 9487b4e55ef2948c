# bash completion for vantrel
_vantrel() {
  local cur prev words cword
  _init_completion 2>/dev/null || {
    COMPREPLY=()
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  }

  local global="--json --precision --strict --max-input-bytes --messages --help --version"
  local commands="shift base-from-points best-fit tool-point axis-angles forward compose invert transform-points matrix pose check-move"

  # Options that take a value: complete files where the value is a file.
  case $prev in
    --input|--output|--svg|--program)
      COMPREPLY=($(compgen -f -- "$cur"))
      [[ $prev == --input ]] && COMPREPLY+=($(compgen -W "-" -- "$cur"))
      return
      ;;
    --method)
      COMPREPLY=($(compgen -W "library closed-form" -- "$cur"))
      return
      ;;
    --configuration)
      COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7" -- "$cur"))
      return
      ;;
    --messages)
      COMPREPLY=($(compgen -W "en de" -- "$cur"))
      return
      ;;
    --precision|--max-input-bytes|--threshold|--target|--near|--axes|--pose|--matrix)
      return
      ;;
  esac

  # The command and, for shift, the system given so far.
  local command="" system="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --precision|--max-input-bytes|--messages|--threshold|--target|--configuration|--input|--output|--svg|--method|--near|--axes|--pose|--matrix)
        ((i++)) ;;
      -*) ;;
      *)
        if [[ -z $command ]]; then
          command=${words[i]}
        elif [[ $command == shift && -z $system ]]; then
          system=${words[i]}
        fi
        ;;
    esac
  done

  local options=""
  case $command in
    "")
      COMPREPLY=($(compgen -W "$commands $global" -- "$cur"))
      return
      ;;
    shift)
      if [[ -z $system ]]; then
        COMPREPLY=($(compgen -W "base tool world --help" -- "$cur"))
        return
      fi
      options="--tcp --input --output"
      ;;
    base-from-points) options="--svg --input --output" ;;
    best-fit) options="--threshold --method --svg --verbose" ;;
    tool-point) options="" ;;
    axis-angles) options="--target --configuration --all --near --turns --verbose" ;;
    forward) options="--axes" ;;
    check-move) options="--from --configuration --from-axes --to --to-axes --linear --axis --program --step --step-angle --wrist-threshold --elbow-threshold --shoulder-threshold --jump-per-mm --jump-per-degree --limit-tolerance --no-configuration-check --samples --svg" ;;
    transform-points) options="--pose --input --output" ;;
    pose) options="--matrix" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
  elif [[ $command == best-fit || $command == tool-point || $command == axis-angles || $command == forward || $command == check-move ]]; then
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
}
complete -o filenames -F _vantrel vantrel
