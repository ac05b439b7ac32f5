// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Completion.h"

#include <cctype>
#include <ostream>
#include <sstream>

namespace qel::cli {

namespace {

bool HasUpper(const std::string& text) {
  for (char c : text) {
    if (std::isupper(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

std::string Words(const std::string& name) {
  std::istringstream in(name);
  std::string word;
  std::string out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

/// The first word of the synopsis when it names an argument (not an option, not in
/// brackets): "PROJECT.qel", "INPUT", "FILE.prc".
std::string LeadingOperand(const CommandHelp& help) {
  std::istringstream in(help.synopsis);
  std::string word;
  in >> word;
  if (word.empty() || word[0] == '[' || word[0] == '-' || word[0] == '(') {
    // "[--catalogue DIR] OUTDIR": the argument after the bracket.
    const std::size_t close = help.synopsis.rfind("] ");
    if (close == std::string::npos || help.synopsis.find('[', close) != std::string::npos)
      return {};
    return Words(help.synopsis.substr(close + 2));
  }
  return word;
}

}  // namespace

std::string CompletionOf(const std::string& meta) {
  std::string name = meta;
  if (name.ends_with("...")) name.resize(name.size() - 3);
  if (name.find('|') != std::string::npos && !HasUpper(name)) {
    std::string words = name;
    for (char& c : words) c = c == '|' ? ',' : c;
    return "words:" + words;
  }
  if (name == "DIR" || name == "OUTDIR") return "dirs";
  if (name == "HOST") return "hosts";
  if (name.size() <= 1 || name == "LABEL" || name == "NAME") return "none";
  if (name.find("..") != std::string::npos) return "none";  // a range: "MIN..MAX"
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && name.find('|') == std::string::npos)
    return "files:" + name.substr(dot + 1);
  return "files";
}

void WriteBashCompletion(std::ostream& out, const std::string& program,
                         const std::vector<CommandHelp>& commands) {
  out << "# bash completion of " << program << "; written from its help texts.\n"
      << "# SPDX-License-Identifier: GPL-3.0-or-later\n\n";
  // Completes `cur` to what a name of the help stands for (see CompletionOf).
  out << "_qel_complete_kind() {\n"
         "  local kind=$1 cur=$2\n"
         "  [[ $kind == words:* ]] && kind=${kind//,/ }\n"
         "  case $kind in\n"
         "    words:*) COMPREPLY=($(compgen -W \"${kind#words:}\" -- \"$cur\")) ;;\n"
         "    dirs) COMPREPLY=($(compgen -d -- \"$cur\")) ;;\n"
         "    hosts) COMPREPLY=($(compgen -A hostname -- \"$cur\")) ;;\n"
         "    files:*) COMPREPLY=($(compgen -f -X \"!*.${kind#files:}\" -- \"$cur\")\n"
         "                        $(compgen -d -- \"$cur\")) ;;\n"
         "    files) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
         "    *) COMPREPLY=() ;;\n"
         "  esac\n"
         "  [[ $kind == files* || $kind == dirs ]] && compopt -o filenames 2>/dev/null\n"
         "  return 0\n"
         "}\n\n";
  if (program == "qel") {
    out << "_qel() {\n"
           "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
           "  if [[ $cur == -* ]]; then\n"
           "    COMPREPLY=($(compgen -W \"--help --help-all --version\" -- \"$cur\"))\n"
           "  else\n"
           "    _qel_complete_kind files:qel \"$cur\"\n"
           "  fi\n"
           "}\n"
           "complete -F _qel qel\n";
    return;
  }

  out << "_qel_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} i=1 command= words=\n"
         "  # A value given as --option=VALUE: bash splits it at the '='.\n"
         "  local -a line=()\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    if [[ ${COMP_WORDS[i]} == = ]] && ((${#line[@]})); then\n"
         "      line[${#line[@]}-1]+==\n"
         "    elif ((${#line[@]})) && [[ ${line[${#line[@]}-1]} == *= ]]; then\n"
         "      line[${#line[@]}-1]+=${COMP_WORDS[i]}\n"
         "    else\n"
         "      line+=(\"${COMP_WORDS[i]}\")\n"
         "    fi\n"
         "  done\n"
         "  local option_of_value=\n"
         "  if [[ $cur == = ]] && ((${#line[@]})); then\n"
         "    option_of_value=${line[${#line[@]}-1]}; unset 'line[${#line[@]}-1]'; cur=\n"
         "  elif ((${#line[@]})) && [[ ${COMP_WORDS[COMP_CWORD-1]} == = ]]; then\n"
         "    option_of_value=${line[${#line[@]}-1]%=}; unset 'line[${#line[@]}-1]'\n"
         "  fi\n"
         "  # The command: one word or two (\"prices check\").\n"
         "  local first=${line[0]} second=${line[1]}\n"
         "  case \"$first $second\" in\n";
  for (const CommandHelp& help : commands) {
    if (help.name.find(' ') != std::string::npos)
      out << "    \"" << help.name << "\") command=\"" << help.name << "\"; i=2 ;;\n";
  }
  out << "    *)\n"
         "      case $first in\n";
  for (const CommandHelp& help : commands) {
    if (help.name.find(' ') == std::string::npos)
      out << "        " << help.name << ") command=" << help.name << "; i=1 ;;\n";
  }
  out << "      esac ;;\n"
         "  esac\n"
         "  if [[ -z $command ]]; then\n"
         "    if ((${#line[@]} == 0)); then\n"
         "      COMPREPLY=($(compgen -W \"--help --version ";
  std::string firsts;
  for (const CommandHelp& help : commands) {
    const std::string word = help.name.substr(0, help.name.find(' '));
    if ((" " + firsts + " ").find(" " + word + " ") == std::string::npos)
      firsts += (firsts.empty() ? "" : " ") + word;
  }
  out << firsts
      << "\" -- \"$cur\"))\n"
         "    elif ((${#line[@]} == 1)); then\n"
         "      local seconds=\n"
         "      case $first in\n";
  for (const CommandHelp& help : commands) {
    const std::size_t blank = help.name.find(' ');
    if (blank != std::string::npos)
      out << "        " << help.name.substr(0, blank) << ") seconds+=\" "
          << help.name.substr(blank + 1) << "\" ;;&\n";
  }
  out << "      esac\n"
         "      COMPREPLY=($(compgen -W \"$seconds --help\" -- \"$cur\"))\n"
         "    fi\n"
         "    return 0\n"
         "  fi\n"
         "  # Options of the command, with the number of values and the kind of each value.\n"
         "  local options= operand=\n"
         "  local -A arity=() kinds=()\n"
         "  case $command in\n";
  for (const CommandHelp& help : commands) {
    out << "    \"" << help.name << "\")\n      options=\"";
    for (const OptionHelp& option : help.options)
      out << option.option.substr(0, option.option.find(' ')) << ' ';
    out << "--help\"\n      operand=" << CompletionOf(LeadingOperand(help)) << '\n';
    for (const OptionHelp& option : help.options) {
      std::istringstream in(option.option);
      std::string name;
      std::string meta;
      in >> name;
      int count = 0;
      std::string kinds;
      while (in >> meta) {
        ++count;
        if (meta.ends_with("...")) count = 99;
        kinds += (kinds.empty() ? "" : " ") + CompletionOf(meta);
      }
      if (count == 0) continue;
      out << "      arity[" << name << "]=" << count << "; kinds[" << name << "]=\"" << kinds
          << "\"\n";
    }
    out << "      ;;\n";
  }
  out << "  esac\n"
         "  # The option whose values are being typed, and which of them.\n"
         "  local pending=0 current= index=0\n"
         "  for ((; i < ${#line[@]}; i++)); do\n"
         "    local word=${line[i]}\n"
         "    if [[ $word == --*=* ]]; then\n"
         "      current=${word%%=*}; pending=$((${arity[$current]:-1} - 1)); index=1\n"
         "    elif [[ $word == --* && -n ${arity[$word]} ]]; then\n"
         "      current=$word; pending=${arity[$word]}; index=0\n"
         "    elif ((pending > 0)); then\n"
         "      ((pending--, index++))\n"
         "    fi\n"
         "  done\n"
         "  if [[ -n $option_of_value ]]; then\n"
         "    current=$option_of_value; pending=1; index=0\n"
         "  fi\n"
         "  if ((pending > 0)) && [[ $cur != -* || ${arity[$current]} != 99 ]]; then\n"
         "    local -a kind=(${kinds[$current]})\n"
         "    ((index >= ${#kind[@]})) && index=$((${#kind[@]} - 1))\n"
         "    _qel_complete_kind \"${kind[index]}\" \"$cur\"\n"
         "  elif [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "  else\n"
         "    _qel_complete_kind \"$operand\" \"$cur\"\n"
         "  fi\n"
         "  return 0\n"
         "}\n"
         "complete -F _qel_cli qel-cli\n";
}

}  // namespace qel::cli
