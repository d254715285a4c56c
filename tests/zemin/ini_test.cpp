// One table of INI cases for both backends: natively it runs against our own
// reader and writer, under Wine against the system's profile functions, so the two
// cannot drift apart. Every case uses a file of its own (the system caches files).
#include "zemin/isletim/ini.h"

#include <gtest/gtest.h>

#include <optional>

#include "ortak/ortak.h"
#include "zemin/isletim/metin.h"
#include "zemin/isletim/sistem.h"

namespace {

using test::U16;
using test::U8;

// Not the same as an empty string, so a case can tell "ev=", a key whose value is empty, from a
// bare "ev" line, which is no key and gives the default. No case may use this text as a real
// value.
const std::u16string kYok = u"<yok>";  // the default given, to see that a key is missing

// A file name of its own for case AIndeks.
std::u16string Ad(std::u16string_view AOnek, int AIndeks) {
  std::u16string r(AOnek);
  // Case 3 with the prefix o becomes "o3.ini". The callers count AIndeks up, so within one test no
  // two cases meet in the same file.
  r += zemin::Sayi(AIndeks);
  r += u".ini";
  return r;
}

// A text as the bytes of a UTF-16LE file with its byte-order mark.
std::string Utf16Le(std::u16string_view m) {
  std::string r = "\xFF\xFE";
  for (char16_t c : m) {
    // Low byte first, then the high one: U+011F goes out as 1F 01. An ASCII letter therefore
    // leaves a zero byte, which std::string holds but a C string would end at.
    r += static_cast<char>(c & 0xFF);
    r += static_cast<char>(c >> 8);
  }
  return r;
}

// One read case: the content of the file, the section and key asked for, and the text expected
// back. Icerik is bytes and not text because the encoding is itself under test, with and without a
// byte-order mark.
struct TOkumaDurumu {
  const char* Ad;
  std::optional<std::string> Icerik;  // nullopt: no file
  std::u16string Bolum, Anahtar;
  std::u16string Beklenen;
};

// The expected values follow one order of steps: the line is split at its first =, blanks and tabs
// around the value go, then one matching pair of quotes, and what is left is cut at 2047
// characters. So ev=""x"" loses its outer pair alone and gives "x" with quotes, while a quote that
// has no equal partner at the other end stays.
std::vector<TOkumaDurumu> OkumaDurumlari() {
  // Well past the limit, so that the cut shows. In quotes the raw value is 3002 characters, and
  // the result must still be 2047 letters with no quote among them.
  const std::string uzun(3000, 'u');
  // Exactly at the limit. In quotes the raw value is 2049 characters: a cut made before the quotes
  // are removed would lose the closing one and leave the opening one in the result.
  const std::string tam(2047, 't');
  return {
      {"missing file gives the default", std::nullopt, u"ormalin", u"ev", kYok},
      {"plain value", "[ormalin]\r\nev=https://a.b/\r\n", u"ormalin", u"ev", u"https://a.b/"},
      {"section and key names without case", "[OrMaLiN]\r\nEV=x\r\n", u"ormalin", u"eV", u"x"},
      {"blanks around name and value removed", "[ormalin]\r\n  ev   =   x y   \r\n", u"ormalin", u"ev",
       u"x y"},
      {"tabs around the value removed", "[ormalin]\r\nev=\tx\t\r\n", u"ormalin", u"ev", u"x"},
      {"requested names are trimmed too", "[ormalin]\r\nev=x\r\n", u" ormalin ", u" ev ", u"x"},
      {"double quotes removed", "[ormalin]\r\nev=\"x y\"\r\n", u"ormalin", u"ev", u"x y"},
      {"blanks inside the quotes kept", "[ormalin]\r\nev=\"  x  \"\r\n", u"ormalin", u"ev", u"  x  "},
      {"single quotes removed", "[ormalin]\r\nev='x'\r\n", u"ormalin", u"ev", u"x"},
      {"only one pair removed", "[ormalin]\r\nev=\"\"x\"\"\r\n", u"ormalin", u"ev", u"\"x\""},
      {"a pair of nothing gives empty", "[ormalin]\r\nev=\"\"\r\n", u"ormalin", u"ev", u""},
      {"mismatched quotes kept", "[ormalin]\r\nev=\"x'\r\n", u"ormalin", u"ev", u"\"x'"},
      {"opening quote alone kept", "[ormalin]\r\nev=\"x\r\n", u"ormalin", u"ev", u"\"x"},
      {"a lone quote kept", "[ormalin]\r\nev=\"\r\n", u"ormalin", u"ev", u"\""},
      {"quotes inside kept", "[ormalin]\r\nev=a\"b\"c\r\n", u"ormalin", u"ev", u"a\"b\"c"},
      {"empty value is a value", "[ormalin]\r\nev=\r\n", u"ormalin", u"ev", u""},
      {"line without = is no key", "[ormalin]\r\nev\r\n", u"ormalin", u"ev", kYok},
      {"missing key", "[ormalin]\r\narama=x\r\n", u"ormalin", u"ev", kYok},
      {"missing section", "[motor]\r\nev=x\r\n", u"ormalin", u"ev", kYok},
      {"key of another section not taken", "[motor]\r\nev=x\r\n[ormalin]\r\narama=y\r\n", u"ormalin", u"ev",
       kYok},
      {"key before any section not taken", "ev=x\r\n[ormalin]\r\n", u"ormalin", u"ev", kYok},
      {"value after the first = only", "[ormalin]\r\narama=https://x/?q=%s&a=b\r\n", u"ormalin", u"arama",
       u"https://x/?q=%s&a=b"},
      {"first of two equal keys", "[ormalin]\r\nev=a\r\nEV=b\r\n", u"ormalin", u"ev", u"a"},
      {"comment line is no key", "[ormalin]\r\n;ev=x\r\n", u"ormalin", u"ev", kYok},
      {"bare LF line breaks", "[ormalin]\nev=x\narama=y\n", u"ormalin", u"arama", u"y"},
      {"no break after the last line", "[ormalin]\r\nev=x", u"ormalin", u"ev", u"x"},
      {"blank and white lines skipped", "\r\n   \r\n[ormalin]\r\n\r\n \t \r\nev=x\r\n", u"ormalin", u"ev",
       u"x"},
      {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[ormalin]\r\nev=x\r\n", u"ormalin", u"ev", u"x"},
      {"long value cut to 2047", "[ormalin]\r\nev=" + uzun + "\r\n", u"ormalin", u"ev",
       U16(uzun.substr(0, 2047))},
      {"value of exactly 2047 whole", "[ormalin]\r\nev=" + tam + "\r\n", u"ormalin", u"ev", U16(tam)},
      {"long quoted value: quotes removed, then cut", "[ormalin]\r\nev=\"" + uzun + "\"\r\n", u"ormalin",
       u"ev", U16(uzun.substr(0, 2047))},
      {"quoted value of exactly 2047 whole", "[ormalin]\r\nev=\"" + tam + "\"\r\n", u"ormalin", u"ev",
       U16(tam)},
      {"section header with text after it", "[ormalin] ; yorum\r\nev=x\r\n", u"ormalin", u"ev", u"x"},
      // Files as they are found in the field.
      {"lines ended by CR alone", "[ormalin]\rev=x\rarama=y\r", u"ormalin", u"arama", u"y"},
      {"blanks inside the brackets", "[ ormalin ]\r\nev=x\r\n", u"ormalin", u"ev", u"x"},
      // Without a byte-order mark the bytes are the ANSI code page's (here they
      // read the same in the Western and the Turkish one).
      {"UTF-8 without a byte-order mark reads as ANSI", "[ormalin]\r\nev=\xC3\xA7\xC4\x9F\r\n", u"ormalin",
       u"ev", u"\u00C3\u00A7\u00C4\u0178"},
      {"UTF-16LE", Utf16Le(u"[ormalin]\r\nev=https://\u00E7a\u011F.tr/\u015F\r\n"), u"ormalin", u"ev",
       u"https://\u00E7a\u011F.tr/\u015F"},
      {"UTF-16LE, CR alone", Utf16Le(u"[ormalin]\rev=x\rarama=\u011F\r"), u"ormalin", u"arama", u"\u011F"},
  };
}

class IniOkuma : public testing::Test {
 protected:
  // googletest builds a new fixture object for each test, so every test gets a folder of its own
  // and file names need to differ only within one test.
  test::TGeciciKlasor FKlasor;
};

// Each case is read twice, once by looking up the one key in the file and once from the section
// taken as a whole. Both must give the same text, which holds the two ways of reading to one set
// of rules, the default for a missing file included.
TEST_F(IniOkuma, ReadsEachCaseAsTheProfileFunctionsDo) {
  int i = 0;
  for (const auto& d : OkumaDurumlari()) {
    std::u16string yol = FKlasor / Ad(u"o", i++);
    // Without Icerik nothing is written, so the reader meets a path with no file behind it.
    if (d.Icerik) test::Yaz(yol, *d.Icerik);
    zemin::TIniFile ini(yol);
    EXPECT_EQ(U8(ini.ReadString(d.Bolum, d.Anahtar, kYok)), U8(d.Beklenen)) << d.Ad;
    EXPECT_EQ(U8(ini.ReadSectionValues(d.Bolum).ReadString(d.Anahtar, kYok)), U8(d.Beklenen))
        << d.Ad << ", from the section read at once";
  }
}

// The rules that shape a value found in the file, trimming and unquoting, must not touch the
// default the caller passes in.
TEST_F(IniOkuma, DefaultComesBackExactly) {
  std::u16string yol = FKlasor / u"v.ini";
  test::Yaz(yol, "[ormalin]\r\n");
  zemin::TIniFile ini(yol);
  // The system trims trailing blanks of a default; ours must not.
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"ev", u" x  ")), " x  ");
  // As a value in the file this would read as q without its quotes; as a default it keeps them.
  EXPECT_EQ(U8(ini.ReadString(u"ormalin", u"ev", u"\"q\"")), "\"q\"");
  // The default is reached another way here: not a missing key but a missing file.
  EXPECT_EQ(U8(zemin::TIniFile(FKlasor / u"yok.ini").ReadString(u"a", u"b", u"d ")), "d ");
}

// Blanks and quotes around the text go first, so " 42 " and a quoted 12 are numbers. Decimal must
// fit int32_t, while hex is taken as a 32-bit pattern: 0xFFFFFFFF gives -1, and 0x100000000, one
// bit too long, gives the default. A sign goes with decimal only, and one stray character, as in
// 12a, makes the whole value missing.
TEST_F(IniOkuma, IntegersDecimalWithSignOrHexAfter0x) {
  struct {
    const char* Deger;
    int32_t Beklenen;
  } durumlar[] = {
      {"230", 230},
      {"+5", 5},
      {"-7", -7},
      {"00012", 12},
      {" 42 ", 42},
      {"0x100", 256},
      {"0X1f", 31},
      {"0x0000000A", 10},
      {"0xFFFFFFFF", -1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      // Anything else is missing: the default, 99.
      {"0x", 99},
      {"0xZZ", 99},
      {"0x-1", 99},
      {"-0x10", 99},
      {"0x100000000", 99},
      {"2147483648", 99},
      {"-2147483649", 99},
      {"12a", 99},
      {"1e3", 99},
      {"1.5", 99},
      {"", 99},
      {"+", 99},
      {"-", 99},
      {"kelime", 99},
      {"\"12\"", 12},
  };
  int i = 0;
  for (const auto& d : durumlar) {
    std::u16string yol = FKlasor / Ad(u"i", i++);
    test::Yaz(yol, std::string("[ormalin]\r\nkenar_genislik=") + d.Deger + "\r\n");
    // No valid case in the table yields 99, so a parsed number cannot be mistaken for the default.
    EXPECT_EQ(zemin::TIniFile(yol).ReadInteger(u"ormalin", u"kenar_genislik", 99), d.Beklenen) << d.Deger;
  }
  EXPECT_EQ(zemin::TIniFile(FKlasor / u"yok.ini").ReadInteger(u"ormalin", u"kiosk", 7), 7);
}

// Whole vectors are compared, so order, count and repeated names all matter. A bare name is no
// key, but a name followed by = and nothing else is one: d is left out of the first case and
// listed in the last.
TEST_F(IniOkuma, SectionKeysInFileOrder) {
  struct {
    const char* Ad;
    std::string Icerik;
    std::vector<std::string> Beklenen;
  } durumlar[] = {
      {"keys in order, comments and lines without = left out",
       "[siteler]\r\nb=2\r\na=1\r\n;c=3\r\nd\r\n  Ana Sayfa (yeni) = https://x/\r\n[motor]\r\ncef=0\r\n",
       {"b", "a", "Ana Sayfa (yeni)"}},
      {"section name without case", "[SITELER]\r\nx=1\r\n", {"x"}},
      {"empty section", "[siteler]\r\n[motor]\r\ncef=1\r\n", {}},
      {"missing section", "[motor]\r\ncef=1\r\n", {}},
      {"equal keys both listed", "[siteler]\r\na=1\r\nA=2\r\n", {"a", "A"}},
      {"a name first without = then with it", "[siteler]\r\nb\r\nb=2\r\nc = ' 3 ' \r\n", {"b", "c"}},
      {"a key with no value", "[siteler]\r\nd=\r\n", {"d"}},
  };
  int i = 0;
  for (const auto& d : durumlar) {
    std::u16string yol = FKlasor / Ad(u"s", i++);
    test::Yaz(yol, d.Icerik);
    zemin::TIniFile ini(yol);
    std::vector<std::string> adlar;
    for (const auto& a : ini.ReadSection(u"siteler")) adlar.push_back(U8(a));
    EXPECT_EQ(adlar, d.Beklenen) << d.Ad;
    // The section read at once: the same names, and for each the value a key lookup gives.
    const zemin::TIniBolumu bolum = ini.ReadSectionValues(u"siteler");
    std::vector<std::string> birden, degerler, beklenen;
    for (const auto& a : bolum.Adlar()) {
      birden.push_back(U8(a));
      degerler.push_back(U8(bolum.ReadString(a, kYok)));
      // A name listed twice is looked up twice. With a=1 and A=2 both lookups give 1, the first
      // value, whichever way the section is read.
      beklenen.push_back(U8(ini.ReadString(u"siteler", a, kYok)));
    }
    // Needed beside the comparison of values, which would pass with nothing compared if Adlar()
    // came back empty.
    EXPECT_EQ(birden, d.Beklenen) << d.Ad;
    EXPECT_EQ(degerler, beklenen) << d.Ad;
  }
  EXPECT_TRUE(zemin::TIniFile(FKlasor / u"yok.ini").ReadSection(u"siteler").empty());
  EXPECT_TRUE(zemin::TIniFile(FKlasor / u"yok.ini").ReadSectionValues(u"siteler").Adlar().empty());
}

TEST_F(IniOkuma, SectionValuesInOnePassReadAsEachKeyWouldBeRead) {
  // Every value rule of ReadString: blanks trimmed, one pair of quotes dropped, a
  // key named twice giving its first value, an empty value, comments left out.
  std::u16string yol = FKlasor / u"d.ini";
  // The section stands between two others whose keys must not leak into it. q appears twice with
  // different values, d has no =, and uzun is longer than the limit.
  test::Yaz(yol,
            "[ormalin]\r\nev=x\r\n[siteler]\r\n  Ana Sayfa (yeni) =  https://x/  \r\nq=\"a b\"\r\n"
            "t='c'\r\nbos=\r\n;yorum=1\r\nd\r\nq=ikinci\r\nuzun=" +
                std::string(3000, 'u') + "\r\n[motor]\r\ncef=0\r\n");
  zemin::TIniFile ini(yol);
  const zemin::TIniBolumu bolum = ini.ReadSectionValues(u"siteler");
  std::vector<std::string> adlar;
  for (const auto& ad : bolum.Adlar()) {
    adlar.push_back(U8(ad));
    // Runs twice for q, and both ways of reading must answer a b each time, though the second line
    // says ikinci.
    EXPECT_EQ(bolum.ReadString(ad, u"?"), ini.ReadString(u"siteler", ad, u"?")) << U8(ad);
  }
  // The second q stays in the list of names although a lookup gives the first one's value. d and
  // the commented yorum are no keys, so neither is listed.
  EXPECT_EQ(adlar, (std::vector<std::string>{"Ana Sayfa (yeni)", "q", "t", "bos", "q", "uzun"}));
  EXPECT_EQ(bolum.ReadString(u"Q", u"?"), u"a b") << "a key named twice reads its first value, without case";
  EXPECT_EQ(bolum.ReadString(u"uzun", u"?").size(), zemin::IniDegerSiniri);
  EXPECT_EQ(bolum.ReadString(u"yorum", u"?"), u"?");
  EXPECT_TRUE(ini.ReadSectionValues(u"yok").Adlar().empty());
}

// A list of keys cannot tell an empty section from a missing one, since ReadSection gives an empty
// list for both. SectionExists must: [Motor] has no line under it and still counts, asked for in
// any case.
TEST_F(IniOkuma, SectionExistsAlsoWithoutKeys) {
  std::u16string yol = FKlasor / u"b.ini";
  test::Yaz(yol, "[ormalin]\r\nev=x\r\n[Motor]\r\n");
  zemin::TIniFile ini(yol);
  EXPECT_TRUE(ini.SectionExists(u"ormalin"));
  EXPECT_TRUE(ini.SectionExists(u"motor"));
  EXPECT_FALSE(ini.SectionExists(u"siteler"));
  EXPECT_FALSE(zemin::TIniFile(FKlasor / u"yok.ini").SectionExists(u"ormalin"));
}

// The arguments of one WriteString call.
struct TYazma {
  std::u16string Bolum, Anahtar, Deger;
};
struct TBeklenen {
  std::u16string Bolum, Anahtar, Deger;  // kYok: missing
};
// One write case: the file before (nullopt: the first write has to create it), the writes in their
// order, and what a reader finds afterwards. Beklenen may also name keys that were not written, to
// show that the writes left them alone.
struct TYazmaDurumu {
  const char* Ad;
  std::optional<std::string> Icerik;
  std::vector<TYazma> Yazmalar;
  std::vector<TBeklenen> Beklenen;
};

// The case with the extra pair of quotes rests on the reader removing one outer pair: ""a b","c
// d"" comes back as "a b","c d". Written without the extra pair, the first and last quotes would
// be taken for a pair and the text would come back as a b","c d.
std::vector<TYazmaDurumu> YazmaDurumlari() {
  return {
      {"creates the file and the section",
       std::nullopt,
       {{u"ormalin", u"ev", u"https://a/"}, {u"ormalin", u"kiosk", u"0"}},
       {{u"ormalin", u"ev", u"https://a/"}, {u"ormalin", u"kiosk", u"0"}, {u"motor", u"cef", kYok}}},
      {"adds a section and leaves the others",
       "[motor]\r\ncef=0\r\ncef_klasor=C:\\cef\r\n",
       {{u"ormalin", u"ev", u"x"}},
       {{u"ormalin", u"ev", u"x"}, {u"motor", u"cef", u"0"}, {u"motor", u"cef_klasor", u"C:\\cef"}}},
      {"replaces a value and keeps its neighbours",
       "[ormalin]\r\nev=eski\r\narama=a\r\n[motor]\r\ncef=1\r\n[siteler]\r\nZelva=https://z/\r\n",
       {{u"ormalin", u"ev", u"yeni"}, {u"ormalin", u"ust_tema", u"kara"}},
       {{u"ormalin", u"ev", u"yeni"},
        {u"ormalin", u"arama", u"a"},
        {u"ormalin", u"ust_tema", u"kara"},
        {u"motor", u"cef", u"1"},
        {u"siteler", u"Zelva", u"https://z/"}}},
      {"names without case on write",
       "[ORMALIN]\r\nEV=eski\r\n",
       {{u"ormalin", u"ev", u"yeni"}},
       {{u"ormalin", u"ev", u"yeni"}}},
      {"leading blanks of a value do not survive",
       std::nullopt,
       {{u"ormalin", u"ev", u"  x"}},
       {{u"ormalin", u"ev", u"x"}}},
      {"an extra pair of quotes keeps enclosed quotes",
       std::nullopt,
       {{u"ormalin", u"izinli", u"\"\"a b\",\"c d\"\""}},
       {{u"ormalin", u"izinli", u"\"a b\",\"c d\""}}},
      {"an empty value", "[ormalin]\r\nev=x\r\n", {{u"ormalin", u"ev", u""}}, {{u"ormalin", u"ev", u""}}},
      // A Turkish user's settings survive a save: a new file is made to hold them.
      {"non-ASCII text in a new file",
       std::nullopt,
       {{u"ormalin", u"ev", u"https://\u00E7a\u011F.tr/\u015F"}, {u"\u015Fube", u"\u0130l", u"\u0131\u011F"}},
       {{u"ormalin", u"ev", u"https://\u00E7a\u011F.tr/\u015F"},
        {u"\u015Fube", u"\u0130l", u"\u0131\u011F"}}},
      {"non-ASCII text in a UTF-16LE file",
       Utf16Le(u"[ormalin]\r\nev=eski\r\n[motor]\r\ncef_klasor=C:\\\u00E7\r\n"),
       {{u"ormalin", u"ev", u"\u011F\u015F"}},
       {{u"ormalin", u"ev", u"\u011F\u015F"}, {u"motor", u"cef_klasor", u"C:\\\u00E7"}}},
      {"an existing ANSI file keeps working",
       "[motor]\r\ncef_klasor=C:\\\xE7\r\n",
       {{u"ormalin", u"ev", u"https://a/"}},
       {{u"ormalin", u"ev", u"https://a/"}, {u"motor", u"cef_klasor", u"C:\\\u00E7"}}},
  };
}

TEST(IniYazma, WritesAsTheProfileFunctionsDo) {
  test::TGeciciKlasor klasor;
  int i = 0;
  for (const auto& d : YazmaDurumlari()) {
    std::u16string yol = klasor / Ad(u"y", i++);
    if (d.Icerik) test::Yaz(yol, *d.Icerik);
    zemin::TIniFile ini(yol);
    // EXPECT and not ASSERT, so a failed write is reported with its case and the other cases still
    // run.
    for (const auto& y : d.Yazmalar) EXPECT_TRUE(ini.WriteString(y.Bolum, y.Anahtar, y.Deger)) << d.Ad;
    // A second object on the same path: what counts is what reached the file, not anything the
    // writing object may hold.
    zemin::TIniFile okuyan(yol);
    for (const auto& b : d.Beklenen)
      EXPECT_EQ(U8(okuyan.ReadString(b.Bolum, b.Anahtar, kYok)), U8(b.Deger))
          << d.Ad << ": [" << U8(b.Bolum) << "] " << U8(b.Anahtar);
  }
}

// One write replaces a value and the other adds a key; the line written by hand between them and
// the order of the keys must come through both.
TEST(IniYazma, KeepsCommentsAndKeyOrder) {
  test::TGeciciKlasor klasor;
  std::u16string yol = klasor / u"k.ini";
  test::Yaz(yol, "[ormalin]\r\n; elle yazildi\r\nev=a\r\narama=b\r\n");
  zemin::TIniFile ini(yol);
  // ASSERT, because the checks below say nothing about a write that did not happen.
  ASSERT_TRUE(ini.WriteString(u"ormalin", u"ev", u"c"));
  ASSERT_TRUE(ini.WriteString(u"ormalin", u"yeni_sekme", u"about:blank"));
  // The raw file is searched, since a comment line is no key and cannot be asked for through
  // ReadString.
  std::string s = test::Oku(yol);
  EXPECT_NE(s.find("; elle yazildi"), std::string::npos) << s;
  std::vector<std::string> adlar;
  for (const auto& a : ini.ReadSection(u"ormalin")) adlar.push_back(U8(a));
  // ev keeps its first place though it was rewritten, and the new key goes after those already
  // there.
  EXPECT_EQ(adlar, (std::vector<std::string>{"ev", "arama", "yeni_sekme"}));
}

// WriteString makes a missing file but not a missing folder: it reports failure and leaves the
// disk as it was.
TEST(IniYazma, FailsInAMissingFolderAndCreatesNothing) {
  test::TGeciciKlasor klasor;
  // The / binds tighter than the +, so this is the path of the folder, then the delimiter, then
  // the file name.
  std::u16string yol = klasor / u"yok" + zemin::PathDelim + u"a.ini";
  zemin::TIniFile ini(yol);
  EXPECT_FALSE(ini.WriteString(u"ormalin", u"ev", u"x"));
  EXPECT_FALSE(zemin::DosyaVarMi(yol));
  // Checked apart from the file, as a writer that made the folder and then failed would pass the
  // line above.
  EXPECT_FALSE(zemin::KlasorVarMi(klasor / u"yok"));
}

TEST(IniTamsayi, RuleOnItsOwn) {
  // Starts at a number other than the parsed one, so -12 can only come from the first call. The
  // failing call then gets the same variable, with -12 as the value it has to preserve.
  int32_t v = 5;
  EXPECT_TRUE(zemin::IniTamsayiCoz(u"-12", v));
  EXPECT_EQ(v, -12);
  EXPECT_FALSE(zemin::IniTamsayiCoz(u" 1", v)) << "the reader trims; the rule does not";
  EXPECT_EQ(v, -12) << "a failed parse leaves the result alone";
}

}  // namespace
