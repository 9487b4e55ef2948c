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
  local commands="shift base-from-points best-fit tool-point axis-angles forward compose invert transform-points matrix pose hand-eye convert interpolate mean check-move"

  # File names one per line, so that names with blanks stay whole.
  _vantrel_files() { mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "$cur"); }

  # Options that take a value: complete files where the value is a file.
  case $prev in
    --input|--output|--svg|--robot|--camera|--program)
      COMPREPLY=()
      _vantrel_files
      [[ $prev == --input || $prev == --robot || $prev == --camera ]] && COMPREPLY+=($(compgen -W "-" -- "$cur"))
      return
      ;;
    --mount)
      COMPREPLY=($(compgen -W "hand fixed" -- "$cur"))
      return
      ;;
    --scale|--axis-value|--rotation-weight|--outlier-length|--outlier-degrees)
      return
      ;;
    --method)
      COMPREPLY=($(compgen -W "library closed-form" -- "$cur"))
      return
      ;;
    --configuration)
      COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7 line" -- "$cur"))
      return
      ;;
    --messages)
      COMPREPLY=($(compgen -W "en de" -- "$cur"))
      return
      ;;
    --from|--to|--form)
      COMPREPLY=($(compgen -W "pose matrix quaternion quaternion-xyzw rotation-vector euler-XYZ euler-ZYX euler-ZYZ euler-xyz euler-zyx euler-XYZ-rad euler-ZYX-rad euler-xyz-rad euler-zyx-rad" -- "$cur"))
      return
      ;;
    --precision|--max-input-bytes|--threshold|--target|--near|--axes|--pose|--matrix|--jobs|--steps|--leave-out)
      return
      ;;
  esac

  # The command and, for shift, the system given so far.
  local command="" system="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --precision|--max-input-bytes|--messages|--threshold|--target|--configuration|--input|--output|--svg|--method|--near|--axes|--pose|--matrix|--jobs|--from|--to|--steps)
        ((i++)) ;;
      --robot|--camera|--mount|--form|--scale|--axis-value|--rotation-weight|--outlier-length|--outlier-degrees)
        ((i++)) ;;
      --origin|--on-x|--in-xy|--points|--poor-spread|--squareness|--leave-out)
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
      options="--tcp --input --output --jobs"
      ;;
    base-from-points) options="--svg --input --output --jobs --origin --on-x --in-xy --points --threshold --poor-spread --squareness" ;;
    best-fit) options="--threshold --method --leave-out --report --poor-spread --svg --verbose" ;;
    tool-point) options="--fixed-tool --threshold --poor-spread --svg" ;;
    axis-angles) options="--target --configuration --all --near --turns --verbose --input --output --jobs --carry" ;;
    forward) options="--axes --input --output --jobs" ;;
    check-move) options="--from --configuration --from-axes --to --to-axes --linear --axis --program --step --step-angle --wrist-threshold --elbow-threshold --shoulder-threshold --jump-per-mm --jump-per-degree --limit-tolerance --no-configuration-check --samples --svg" ;;
    transform-points) options="--pose --input --output --jobs" ;;
    pose) options="--matrix" ;;
    hand-eye) options="--robot --camera --mount --form --world --scale --axis-value --rotation-weight --outlier-length --outlier-degrees --svg" ;;
    convert) options="--from --to --input --output --jobs" ;;
    interpolate) options="--steps --form" ;;
    mean) options="--input --form --weighted" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
  elif [[ $command == best-fit || $command == tool-point || $command == axis-angles || $command == forward || $command == check-move ]]; then
    COMPREPLY=()
    _vantrel_files
  fi
}
complete -o filenames -F _vantrel vantrel
