#include "tools/netsh/command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

#include "tools/netsh/messages.h"

namespace zandel::netsh {
namespace {

// Works byte by byte. The lambda takes an unsigned char because `std::tolower` is undefined for
// the negative values a plain char may hold.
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

// netsh takes a word of a command when it is one of the words known at its
// place, or the start of exactly one of them ("int", "se", "dns"); an exact
// word wins over longer ones it starts ("ip" beside "ipv4", "ipv6").
template <std::size_t N>
std::optional<std::string_view> MatchWord(std::string_view Word,
                                          const std::array<std::string_view, N>& Known) {
  std::optional<std::string_view> found;
  for (std::string_view known : Known) {
    if (SameWord(Word, known)) {
      return known;
    }
    if (!Word.empty() && Word.size() < known.size() &&
        SameWord(Word, known.substr(0, Word.size()))) {
      // A second candidate ends the search at once: "i" starts both "interface" and "ipsec" and
      // gives nothing, while "int" gives "interface". An exact match further down would then not
      // be seen, so in the tables a short word must stand before the longer words it starts, as
      // "ip" does before "ipv4" and "ipv6".
      if (found) {
        return std::nullopt;
      }
      found = known;
    }
  }
  return found;
}

// The words netsh knows at each place of our commands, so that an
// abbreviation is taken only where Windows takes it.
constexpr std::array<std::string_view, 40> TopLevelWords{
    "add",    "advfirewall", "alias",     "branchcache", "bridge", "bye",     "commit",
    "delete", "dhcpclient",  "dnsclient", "dump",        "exec",   "exit",    "firewall",
    "help",   "http",        "interface", "ipsec",       "lan",    "mbn",     "namespace",
    "netio",  "offline",     "online",    "p2p",         "popd",   "pushd",   "quit",
    "ras",    "rpc",         "set",       "show",        "trace",  "unalias", "wcn",
    "wfp",    "winhttp",     "winsock",   "wlan",        "?"};
constexpr std::array<std::string_view, 15> InterfaceWords{
    "6to4", "add",    "delete",    "dump", "help", "httpstunnel", "ip",    "ipv4",
    "ipv6", "isatap", "portproxy", "set",  "show", "tcp",         "teredo"};
constexpr std::array<std::string_view, 9> IpWords{"add",   "delete", "dump", "help",     "install",
                                                  "reset", "set",    "show", "uninstall"};
// The set and add tables differ in what may be shortened: "d" fits both "dnsservers" and
// "dynamicportrange" here, so "set d" is refused, whereas after "add" it can only mean
// "dnsservers".
constexpr std::array<std::string_view, 10> SetWords{
    "address",   "compartment", "dnsservers", "dynamicportrange", "global",
    "interface", "neighbors",   "route",      "subinterface",     "winsservers"};
constexpr std::array<std::string_view, 6> AddWords{"address",   "dnsservers", "excludedportrange",
                                                   "neighbors", "route",      "winsservers"};

constexpr std::array<std::string_view, 23> ShowWords{
    "addresses",         "compartments", "config",
    "destinationcache",  "dnsservers",   "dynamicportrange",
    "excludedportrange", "global",       "icmpstats",
    "interfaces",        "ipaddresses",  "ipnettomedia",
    "ipstats",           "joins",        "neighbors",
    "offload",           "route",        "subinterfaces",
    "tcpconnections",    "tcpstats",     "udpconnections",
    "udpstats",          "winsservers"};

enum class Verb { Set, Add, Show };
enum class Object { Address, Dns, Config };

constexpr std::array<std::string_view, 7> SetAddressParameters{
    "name", "source", "address", "mask", "gateway", "gwmetric", "store"};
constexpr std::array<std::string_view, 6> SetDnsParameters{"name",     "source",   "address",
                                                           "register", "validate", "store"};
constexpr std::array<std::string_view, 5> AddDnsParameters{"name", "address", "index", "validate",
                                                           "store"};
constexpr std::array<std::string_view, 1> ShowConfigParameters{"name"};

// Fills the parameters by tag ("key=value", the key in any case) or, untagged,
// by position, as netsh does.
template <std::size_t N>
std::map<std::string_view, std::string> Parameters(const std::array<std::string_view, N>& Known,
                                                   const std::vector<std::string>& Arguments) {
  // The keys are views of the literals in the parameter tables, which live as long as the program.
  // They are the full names, so "addr=" and "address=" land on the same key.
  std::map<std::string_view, std::string> values;
  std::size_t next = 0;
  for (const std::string& argument : Arguments) {
    std::optional<std::string_view> key;
    std::string value = argument;
    // The first "=" ends the tag, and later ones belong to the value. An argument that contains
    // "=" is therefore never taken by position.
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      // A tag too may be shortened ("addr"), as long as it names one parameter.
      key = MatchWord(std::string_view(argument).substr(0, equals), Known);
      if (!key) {
        throw NetshError(SyntaxText);
      }
      value = argument.substr(equals + 1);
    } else {
      // Skips the places already filled, by tag or by position: after "name=LAN" an untagged
      // "dhcp" becomes the source. Running out of places means there are too many values.
      while (next < Known.size() && values.contains(Known[next])) {
        ++next;
      }
      if (next == Known.size()) {
        throw NetshError(SyntaxText);
      }
      key = Known[next];
    }
    // The Windows splitting has already removed the quotes around a name; a
    // caller that split the line otherwise may have left them on.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // Only a tag can meet a taken key, since the positional search stops at a free one. So "LAN
    // name=WLAN" is a syntax error, not a silent overwrite.
    if (!values.emplace(*key, std::move(value)).second) {
      throw NetshError(SyntaxText);
    }
  }
  return values;
}

// The result refers into the map, so the map must outlive it. A value that is present but empty is
// returned as it is; the callers decide whether empty will do.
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

// The value must be the whole word, in any case: unlike tags and command words, it cannot be
// shortened.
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
  const TIpv4Reading address = ReadIpv4(Text);
  const unsigned first = address.Value >> 24;
  if (!address.Valid() || address.Value == 0 || first == 127 || first >= 224) {
    throw NetshError(InvalidParameterText(Key, Text));
  }
  return address.Value;
}

// Windows keeps a change until the next start ("active") or for good
// ("persistent", the default). Every change made here is the connection's
// lasting one, so only the persistent store can be promised.
void CheckStore(const std::map<std::string_view, std::string>& Values) {
  if (const auto store = Optional(Values, "store"); store && !SameWord(*store, "persistent")) {
    if (SameWord(*store, "active")) {
      throw NetshError(ActiveStoreText);
    }
    throw NetshError(UnacceptableValueText("store", *store));
  }
}

bool IsNone(const std::string& Value) {
  return Value.empty() || SameWord(Value, "none");
}

// Takes plain decimal digits only, over the whole text: "12x" leaves `ptr` short of the end, "-1"
// and " 1" do not start a number, and a value too large for unsigned sets the error. All of these
// give nullopt.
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
  CheckStore(values);
  SetAddressCommand command;
  command.Name = Required(values, "name");
  command.Dhcp = IsDhcp(Required(values, "source"));
  if (command.Dhcp) {
    return command;
  }
  command.Address = HostAddress("address", Required(values, "address"));
  const std::string& maskText = Required(values, "mask");
  const TIpv4Reading mask = ReadIpv4Mask(maskText);
  const std::optional<int> prefix = mask.Valid() ? PrefixLength(mask.Value) : std::nullopt;
  if (!prefix || *prefix == 0) {
    throw NetshError(InvalidParameterText("mask", maskText));
  }
  command.PrefixLength = *prefix;
  // Zandel sends "gateway=none" for a profile without a gateway; older
  // builds sent an empty "gateway=", which means none here too.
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

// Shared by both DNS commands. The values are only checked; none is carried into the command. "add
// dnsservers" has no "register" in its table, so `Parameters` refuses that tag before this point
// and the first test finds nothing.
void CheckRegister(const std::map<std::string_view, std::string>& Values) {
  CheckStore(Values);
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
    // A static source needs the address parameter even to say that there is no server: "none" or
    // an empty value leaves `Server` unset, while leaving the parameter out is an error.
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
    // Accepts 1 to 999, so the conversion to int below cannot overflow.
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

  const auto notFound = [&] { return NetshError(CommandNotFoundText(Joined(words))); };
  if (words.size() < 4 || MatchWord(words[0], TopLevelWords) != "interface") {
    throw notFound();
  }
  const std::optional<std::string_view> ip = MatchWord(words[1], InterfaceWords);
  const std::optional<std::string_view> verbWord = MatchWord(words[2], IpWords);
  if ((ip != "ip" && ip != "ipv4") ||
      (verbWord != "set" && verbWord != "add" && verbWord != "show")) {
    throw notFound();
  }
  const Verb verb = verbWord == "set" ? Verb::Set : verbWord == "add" ? Verb::Add : Verb::Show;
  const std::optional<std::string_view> objectWord =
      verb == Verb::Set   ? MatchWord(words[3], SetWords)
      : verb == Verb::Add ? MatchWord(words[3], AddWords)
                          : MatchWord(words[3], ShowWords);
  std::optional<Object> object;
  if (objectWord == "address" && verb == Verb::Set) {
    object = Object::Address;
  } else if (objectWord == "dnsservers" && verb != Verb::Show) {
    object = Object::Dns;
  } else if (objectWord == "config" && verb == Verb::Show) {
    object = Object::Config;
  }
  if (!object) {
    throw notFound();
  }
  const std::vector<std::string> parameters(words.begin() + 4, words.end());
  if (*object == Object::Config) {
    // Windows shows every interface without a name; ours is asked for one.
    return ShowConfigCommand{Required(Parameters(ShowConfigParameters, parameters), "name")};
  }
  if (*object == Object::Address) {
    return ParseSetAddress(parameters);
  }
  if (verb == Verb::Set) {
    return ParseSetDns(parameters);
  }
  return ParseAddDns(parameters);
}

// An exact name wins; only without one is case ignored, and then a name that fits two links gives
// nullptr rather than a guess. With links "Lan" and "lan", "lan" finds the second and "LAN" finds
// none. The result points into `Links`, which must stay alive and unchanged while it is used.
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
