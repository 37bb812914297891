#include "tools/netsh/command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

std::string Lower(std::string_view Text) {
  std::string lower(Text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return lower;
}

bool SameWord(std::string_view A, std::string_view B) {
  return Lower(A) == Lower(B);
}

std::string Joined(const std::vector<std::string>& Words) {
  std::string text;
  for (const std::string& word : Words) {
    if (!text.empty()) {
      text += ' ';
    }
    text += word;
  }
  return text;
}

// netsh takes any unambiguous start of a context name; "int" is the usual one.
bool IsInterfaceContext(std::string_view Word) {
  constexpr std::string_view Full = "interface";
  return Word.size() >= 3 && Word.size() <= Full.size() &&
         SameWord(Word, Full.substr(0, Word.size()));
}

enum class Verb { Set, Add };
enum class Object { Address, Dns };

struct Parameter {
  std::string_view Key;
  std::string_view Alias;
};

constexpr std::array<Parameter, 6> SetAddressParameters{{
    {"name", ""},
    {"source", ""},
    {"address", "addr"},
    {"mask", ""},
    {"gateway", ""},
    {"gwmetric", ""},
}};
constexpr std::array<Parameter, 5> SetDnsParameters{{
    {"name", ""},
    {"source", ""},
    {"address", "addr"},
    {"register", ""},
    {"validate", ""},
}};
constexpr std::array<Parameter, 4> AddDnsParameters{{
    {"name", ""},
    {"address", "addr"},
    {"index", ""},
    {"validate", ""},
}};

// Fills the parameters by tag ("key=value", the key in any case) or, untagged,
// by position, as netsh does.
template <std::size_t N>
std::map<std::string_view, std::string> Parameters(const std::array<Parameter, N>& Known,
                                                   const std::vector<std::string>& Arguments) {
  std::map<std::string_view, std::string> values;
  std::size_t next = 0;
  for (const std::string& argument : Arguments) {
    std::optional<std::string_view> key;
    std::string value = argument;
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      const std::string tag = Lower(std::string_view(argument).substr(0, equals));
      for (const Parameter& parameter : Known) {
        if (tag == parameter.Key || (!parameter.Alias.empty() && tag == parameter.Alias)) {
          key = parameter.Key;
        }
      }
      if (!key) {
        throw NetshError(SyntaxText);
      }
      value = argument.substr(equals + 1);
    } else {
      while (next < Known.size() && values.contains(Known[next].Key)) {
        ++next;
      }
      if (next == Known.size()) {
        throw NetshError(SyntaxText);
      }
      key = Known[next].Key;
    }
    // The Windows splitting has already removed the quotes around a name; a
    // caller that split the line otherwise may have left them on.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (!values.emplace(*key, std::move(value)).second) {
      throw NetshError(SyntaxText);
    }
  }
  return values;
}

const std::string& Required(const std::map<std::string_view, std::string>& Values,
                            std::string_view Key) {
  const auto found = Values.find(Key);
  if (found == Values.end()) {
    throw NetshError(MissingParameterText);
  }
  return found->second;
}

std::optional<std::string> Optional(const std::map<std::string_view, std::string>& Values,
                                    std::string_view Key) {
  const auto found = Values.find(Key);
  if (found == Values.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool IsDhcp(const std::string& Source) {
  if (SameWord(Source, "dhcp")) {
    return true;
  }
  if (SameWord(Source, "static")) {
    return false;
  }
  throw NetshError(UnacceptableValueText("source", Source));
}

// An address a connection can hold or route through: not 0.0.0.0, not
// loopback, multicast or the broadcast address. Read as Zandel reads the
// boxes before it builds the command.
Ipv4 HostAddress(std::string_view Key, const std::string& Text) {
  const Ipv4Reading address = ReadIpv4(Text);
  const unsigned first = address.Value >> 24;
  if (!address.Valid() || address.Value == 0 || first == 127 || first >= 224) {
    throw NetshError(InvalidParameterText(Key, Text));
  }
  return address.Value;
}

bool IsNone(const std::string& Value) {
  return Value.empty() || SameWord(Value, "none");
}

std::optional<unsigned> Number(const std::string& Text) {
  unsigned value = 0;
  const char* end = Text.data() + Text.size();
  const auto [ptr, error] = std::from_chars(Text.data(), end, value);
  if (Text.empty() || error != std::errc() || ptr != end) {
    return std::nullopt;
  }
  return value;
}

SetAddressCommand ParseSetAddress(const std::vector<std::string>& Arguments) {
  const auto values = Parameters(SetAddressParameters, Arguments);
  SetAddressCommand command;
  command.Name = Required(values, "name");
  command.Dhcp = IsDhcp(Required(values, "source"));
  if (command.Dhcp) {
    return command;
  }
  command.Address = HostAddress("address", Required(values, "address"));
  const std::string& maskText = Required(values, "mask");
  const Ipv4Reading mask = ReadIpv4Mask(maskText);
  const std::optional<int> prefix = mask.Valid() ? PrefixLength(mask.Value) : std::nullopt;
  if (!prefix || *prefix == 0) {
    throw NetshError(InvalidParameterText("mask", maskText));
  }
  command.PrefixLength = *prefix;
  // Zandel always sends "gateway=", also for a profile without one; an empty
  // gateway means none, as the Windows dialog takes an empty gateway box.
  if (const auto gateway = Optional(values, "gateway"); gateway && !IsNone(*gateway)) {
    command.Gateway = HostAddress("gateway", *gateway);
  }
  if (const auto metric = Optional(values, "gwmetric")) {
    const std::optional<unsigned> value = Number(*metric);
    if (!value || *value > 9999) {
      throw NetshError(UnacceptableValueText("gwmetric", *metric));
    }
    command.GatewayMetric = *value;
  }
  return command;
}

void CheckRegister(const std::map<std::string_view, std::string>& Values) {
  if (const auto value = Optional(Values, "register"); value && !SameWord(*value, "none") &&
                                                       !SameWord(*value, "primary") &&
                                                       !SameWord(*value, "both")) {
    throw NetshError(UnacceptableValueText("register", *value));
  }
  if (const auto value = Optional(Values, "validate");
      value && !SameWord(*value, "yes") && !SameWord(*value, "no")) {
    throw NetshError(UnacceptableValueText("validate", *value));
  }
}

SetDnsCommand ParseSetDns(const std::vector<std::string>& Arguments) {
  const auto values = Parameters(SetDnsParameters, Arguments);
  CheckRegister(values);
  SetDnsCommand command;
  command.Name = Required(values, "name");
  command.Dhcp = IsDhcp(Required(values, "source"));
  if (!command.Dhcp) {
    if (const std::string& server = Required(values, "address"); !IsNone(server)) {
      command.Server = HostAddress("address", server);
    }
  }
  return command;
}

AddDnsCommand ParseAddDns(const std::vector<std::string>& Arguments) {
  const auto values = Parameters(AddDnsParameters, Arguments);
  CheckRegister(values);
  AddDnsCommand command;
  command.Name = Required(values, "name");
  command.Server = HostAddress("address", Required(values, "address"));
  if (const auto index = Optional(values, "index")) {
    const std::optional<unsigned> value = Number(*index);
    if (!value || *value == 0 || *value > 999) {
      throw NetshError(UnacceptableValueText("index", *index));
    }
    command.Index = static_cast<int>(*value);
  }
  return command;
}

}  // namespace

Command ParseCommand(const std::vector<std::string>& Arguments) {
  // "-c CONTEXT" names the context the command's words start in; the context
  // may be several words ("-c "int ip"").
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < Arguments.size() &&
         (SameWord(Arguments[pos], "-c") || SameWord(Arguments[pos], "/c"))) {
    if (pos + 1 >= Arguments.size()) {
      throw NetshError(SyntaxText);
    }
    std::string_view context = Arguments[pos + 1];
    while (!context.empty()) {
      const std::size_t start = context.find_first_not_of(" \t");
      if (start == std::string_view::npos) {
        break;
      }
      const std::size_t end = context.find_first_of(" \t", start);
      words.emplace_back(context.substr(start, end - start));
      context = end == std::string_view::npos ? std::string_view() : context.substr(end);
    }
    pos += 2;
  }
  words.insert(words.end(), Arguments.begin() + static_cast<std::ptrdiff_t>(pos), Arguments.end());

  if (words.size() < 4 || !IsInterfaceContext(words[0]) ||
      !(SameWord(words[1], "ip") || SameWord(words[1], "ipv4"))) {
    throw NetshError(CommandNotFoundText(Joined(words)));
  }
  std::optional<Verb> verb;
  if (SameWord(words[2], "set")) {
    verb = Verb::Set;
  } else if (SameWord(words[2], "add")) {
    verb = Verb::Add;
  }
  std::optional<Object> object;
  if (SameWord(words[3], "address")) {
    object = Object::Address;
  } else if (SameWord(words[3], "dns") || SameWord(words[3], "dnsservers")) {
    object = Object::Dns;
  }
  if (!verb || !object || (*verb == Verb::Add && *object == Object::Address)) {
    throw NetshError(CommandNotFoundText(Joined(words)));
  }
  const std::vector<std::string> parameters(words.begin() + 4, words.end());
  if (*object == Object::Address) {
    return ParseSetAddress(parameters);
  }
  if (*verb == Verb::Set) {
    return ParseSetDns(parameters);
  }
  return ParseAddDns(parameters);
}

const netlink::Link* FindConnection(const std::vector<netlink::Link>& Links,
                                    std::string_view Name) {
  for (const netlink::Link& link : Links) {
    if (link.Name == Name) {
      return &link;
    }
  }
  const netlink::Link* found = nullptr;
  for (const netlink::Link& link : Links) {
    if (!Name.empty() && SameWord(link.Name, Name)) {
      if (found != nullptr) {
        return nullptr;
      }
      found = &link;
    }
  }
  return found;
}

}  // namespace zandel::netsh
