// The remote engine's side of what the shell shows for the page: its dialogs
// and its find bar.
#include "motor_uzak/uzak_yuz.h"

#include <algorithm>

#include "gunluk/gunluk.h"
#include "motor/kiosk.h"
#include "motor_uzak/uzak_motor.h"
#include "veri/veri.h"
#include "zemin/arac/dosya_penceresi.h"
#include "zemin/isletim/sistem.h"
#include "zemin/isletim/metin.h"
#include "zemin/arac/uygulama.h"

using zemin::Utf8den;
using zemin::Utf8e;

namespace {
IUzakYuz* gYuz = nullptr;

TUzakTarayici& T() { return TUzakTarayici::Al(); }

// A page's text may be of any length; a dialog shows this much of it.
constexpr size_t IletiSiniri = 1000;

// The page's find: every match of the text in the document's text as a mark of
// the page's own highlight, the current one as its selection, scrolled to. The
// matches of the last text are kept in the document, so that the next step only
// moves on; a new document starts afresh. At most 10,000 matches are counted.
constexpr char BulBetigi[] =
    "((m,g)=>{const w=window;let s=w.__ormalinBul;if(!s)s=w.__ormalinBul={m:null,r:[],i:-1};"
    "const H=w.CSS&&CSS.highlights&&w.Highlight;"
    "if(m!==s.m){s.m=m;s.r=[];s.i=-1;const k=m.toLowerCase(),b=document.body||document.documentElement;"
    "if(k&&b){const tw=document.createTreeWalker(b,NodeFilter.SHOW_TEXT,{acceptNode:n=>{const p=n.parentElement;"
    "return !p||/^(SCRIPT|STYLE|NOSCRIPT|TEMPLATE)$/.test(p.tagName)?2:1}});let n;"
    "while((n=tw.nextNode())&&s.r.length<10000){let t=n.data.toLowerCase();if(t.length!==n.data.length)t=n.data;"
    "let j=0;while((j=t.indexOf(k,j))>=0&&s.r.length<10000){const r=document.createRange();r.setStart(n,j);"
    "r.setEnd(n,j+k.length);s.r.push(r);j+=k.length}}}"
    "if(H){if(s.r.length){const h=new Highlight();for(const r of s.r)h.add(r);CSS.highlights.set('ormalin-bul',h)}"
    "else CSS.highlights.delete('ormalin-bul');"
    "if(!document.getElementById('__ormalinBulStil')){const st=document.createElement('style');"
    "st.id='__ormalinBulStil';st.textContent='::highlight(ormalin-bul){background-color:#FFE066;color:black}';"
    "(document.head||document.documentElement).appendChild(st)}}}"
    "const N=s.r.length,sel=getSelection();if(!N){if(m&&sel)sel.removeAllRanges();return '0/0'}"
    "s.i=s.i<0?(g?N-1:0):(s.i+(g?N-1:1))%N;const r=s.r[s.i];if(sel){sel.removeAllRanges();sel.addRange(r)}"
    "const e=r.startContainer.parentElement;if(e)e.scrollIntoView({block:'center',inline:'nearest'});"
    "return (s.i+1)+'/'+N})";
constexpr char BulBitirBetigi[] =
    "(()=>{const s=window.__ormalinBul;if(s){s.m=null;s.r=[];s.i=-1}"
    "if(window.CSS&&CSS.highlights)CSS.highlights.delete('ormalin-bul');return true})()";

// A <select> shows its list outside the page, where the screencast never looks:
// the page's script asks the shell instead. A press on a single-choice select,
// or Alt+Down, Alt+Up or F4 on a focused one, sends its options (with their
// groups and disabled ones), its place in the viewport and its current row to
// the binding; the browser's own list is held back. The shell's choice comes
// back through __ormalinSecimSec, which sets the value and fires input and
// change as a user's choice does. Main frame only: an inner frame's places are
// its own. Texts are cut at 500 characters, the list at 50,000 rows.
constexpr char SecimBetigi[] =
    "(()=>{if(window.top!==window||window.__ormalinSecimVar)return;window.__ormalinSecimVar=1;const L=[];"
    "const ac=s=>{if(s.multiple||s.size>1||s.disabled)return false;let k=L.indexOf(s);"
    "if(k<0){k=L.length;L.push(s)}const r=s.getBoundingClientRect(),o=[];let sec=-1;"
    "const ekle=(e,g,gd)=>{for(const c of e.children){if(o.length>=50000)return;"
    "if(c.tagName==='OPTGROUP'&&!g){o.push([String(c.label).slice(0,500),2,-1]);ekle(c,1,c.disabled)}"
    "else if(c.tagName==='OPTION'){if(c.index===s.selectedIndex)sec=o.length;"
    "o.push([String(c.label).slice(0,500),(gd||c.disabled)?1:0,c.index])}}};ekle(s,0,false);"
    "ormalinSecim(JSON.stringify({k,x:r.left,y:r.top,w:r.width,h:r.height,s:sec,o}));return true};"
    "addEventListener('mousedown',e=>{if(e.button!==0||!e.target.closest)return;const s=e.target.closest('select');"
    "if(s&&ac(s)){e.preventDefault();s.focus()}},true);"
    "addEventListener('keydown',e=>{const s=e.target;if(s&&s.tagName==='SELECT'&&(e.key==='F4'||"
    "(e.altKey&&(e.key==='ArrowDown'||e.key==='ArrowUp')))&&ac(s))e.preventDefault()},true);"
    "window.__ormalinSecimSec=(k,i)=>{const s=L[k];if(!s||i<0||i>=s.options.length||s.options[i].disabled)return;"
    "if(s.selectedIndex!==i){s.selectedIndex=i;s.dispatchEvent(new Event('input',{bubbles:true}));"
    "s.dispatchEvent(new Event('change',{bubbles:true}))}}})()";

// A right click: once the page's own handlers have had the event, and only if
// none of them cancelled it, what lies under the pointer goes to the binding: a
// link, an image, the selection, whether the field is editable.
constexpr char MenuBetigi[] =
    "(()=>{if(window.top!==window||window.__ormalinMenuVar)return;window.__ormalinMenuVar=1;"
    "addEventListener('contextmenu',e=>{setTimeout(()=>{if(e.defaultPrevented)return;const t=e.target;"
    "const el=t&&t.nodeType===1?t:t&&t.parentElement;if(!el)return;const a=el.closest('a[href]');"
    "const i=el.closest('img');const f=el.closest('input,textarea,[contenteditable]');"
    "const yaz=!!f&&(f.isContentEditable||(!f.readOnly&&!f.disabled&&(f.tagName==='TEXTAREA'||"
    "/^(|text|search|url|tel|email|password|number)$/.test(f.type||''))));"
    "let s=String(getSelection()||'');if(f&&'selectionStart'in f&&f.type!=='password'&&f.selectionStart!=null)"
    "s=f.value.slice(f.selectionStart,f.selectionEnd);"
    "ormalinMenu(JSON.stringify({x:e.clientX,y:e.clientY,a:a?a.href:'',i:i?(i.currentSrc||i.src):'',"
    "s:s.slice(0,10000),d:yaz}))})})})()";

TUzakIleti::TTur IletiTuru(const std::string& ATur) {
  if (ATur == "confirm") return TUzakIleti::TTur::Onay;
  if (ATur == "prompt") return TUzakIleti::TTur::Soru;
  if (ATur == "beforeunload") return TUzakIleti::TTur::Ayrilma;
  return TUzakIleti::TTur::Uyari;
}
}  // namespace

void UzakYuzAta(IUzakYuz* AYuz) { gYuz = AYuz; }
IUzakYuz* UzakYuz() { return gYuz; }

std::u16string UzakKoken(const std::u16string& AAdres) {
  const size_t sema = AAdres.find(u"://");
  if (sema == std::u16string::npos || sema == 0) {
    const size_t i = AAdres.find(u':');
    return i == std::u16string::npos ? std::u16string() : AAdres.substr(0, i + 1);
  }
  const size_t bas = sema + 3;
  size_t son = AAdres.find_first_of(u"/?#", bas);
  if (son == std::u16string::npos) son = AAdres.size();
  std::u16string yetki = AAdres.substr(bas, son - bas);
  // A user name and password in the address are never shown.
  if (const size_t at = yetki.rfind(u'@'); at != std::u16string::npos) yetki.erase(0, at + 1);
  return AAdres.substr(0, bas) + yetki;
}

void TUzakMotor::IletiAcildi(const TJson& p) {
  TUzakIleti ileti;
  ileti.Tur = IletiTuru(p.value("type", std::string()));
  ileti.Koken = UzakKoken(Utf8den(p.value("url", std::string())));
  if (ileti.Koken.empty()) ileti.Koken = UzakKoken(FAdres);
  ileti.Metin = Utf8den(p.value("message", std::string()));
  if (ileti.Metin.size() > IletiSiniri) ileti.Metin = ileti.Metin.substr(0, IletiSiniri) + u"...";
  ileti.Varsayilan = Utf8den(p.value("defaultPrompt", std::string()));
  ileti.EngelSecenegi = ++FIletiSayisi > 1;
  if (FIletiEngelli || !UzakYuz()) {
    IletiKendinYanitla(ileti);
    return;
  }
  // Not from within the connection's handler: the dialog runs a message loop of
  // its own, and everything else the browser says meanwhile goes on as usual.
  const uint64_t k = FKimlik;
  const std::string oturum = FOturum;
  zemin::Application().Queue([k, oturum, ileti = std::move(ileti)] {
    TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(k) : nullptr;
    if (m && m->FOturum == oturum) m->IletiSor(ileti);
  });
}

void TUzakMotor::IletiKendinYanitla(const TUzakIleti& AIleti) {
  // Nobody is to answer, and the page would wait forever: an alert is taken as
  // read, the leave-page question as yes, any other question as refused, and the
  // text goes to the status bar.
  const bool kabul = AIleti.Tur == TUzakIleti::TTur::Uyari || AIleti.Tur == TUzakIleti::TTur::Ayrilma;
  Komut("Page.handleJavaScriptDialog", {{"accept", kabul}});
  DurumBildir(u"Sayfa iletisi: " + AIleti.Metin);
}

void TUzakMotor::IletiSor(TUzakIleti AIleti) {
  IUzakYuz* yuz = UzakYuz();
  if (!yuz || FIletiEngelli) {  // stopped meanwhile, by a dialog answered after this one came
    IletiKendinYanitla(AIleti);
    return;
  }
  const uint64_t k = FKimlik;
  const std::string oturum = FOturum;
  const TUzakIletiYaniti y = yuz->IletiGoster(AIleti);
  // The tab may have closed, or its page gone, while the dialog was up.
  TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(k) : nullptr;
  if (m != this || FOturum != oturum) return;
  if (y.Engelle) FIletiEngelli = true;
  TJson p = {{"accept", y.Tamam}};
  if (AIleti.Tur == TUzakIleti::TTur::Soru && y.Tamam) p["promptText"] = Utf8e(y.Metin);
  Komut("Page.handleJavaScriptDialog", std::move(p));
}

void TUzakMotor::BulAra(const std::u16string& AMetin, bool AGeri, TSonuc ASonuc) {
  if (!Hazir()) {
    if (ASonuc) ASonuc(0, 0);
    return;
  }
  const std::string ifade =
      std::string(BulBetigi) + "(" + TJson(Utf8e(AMetin)).dump() + "," + (AGeri ? "true" : "false") + ")";
  Komut("Runtime.evaluate", {{"expression", ifade}, {"returnByValue", true}},
        [ASonuc](const TJson& r, const std::string& hata) {
          if (!ASonuc) return;
          int sira = 0, toplam = 0;
          if (hata.empty()) {
            const std::string v = r.value("result", TJson::object()).value("value", std::string());
            const size_t i = v.find('/');
            if (i != std::string::npos) {
              try {
                sira = std::stoi(v.substr(0, i));
                toplam = std::stoi(v.substr(i + 1));
              } catch (...) {
                sira = toplam = 0;
              }
            }
          }
          if (sira < 0 || toplam < 0 || sira > toplam) sira = toplam = 0;
          ASonuc(sira, toplam);
        });
}

void TUzakMotor::BulBitir() {
  if (Hazir()) Komut("Runtime.evaluate", {{"expression", BulBitirBetigi}});
}

void TUzakMotor::SayfaYuzuKur() {
  Komut("Runtime.addBinding", {{"name", UzakSecimBaglantisi}});
  Komut("Page.addScriptToEvaluateOnNewDocument", {{"source", SecimBetigi}});
  Komut("Runtime.evaluate", {{"expression", SecimBetigi}});  // the document there now
  // Downloads go to the user's folder under their ids, with events (uzak_indirme.cpp).
  {
    // A kiosk's downloads stay refused (the browser was told so on connecting).
    std::u16string klasor = KioskMu() ? u"" : zemin::BilinenKlasor(zemin::TBilinenKlasor::Indirilenler);
    if (klasor.empty() && !KioskMu() && !VeriKlasoru().empty()) klasor = VeriKlasoru() + u"indirilenler" + zemin::PathDelim;
    if (!klasor.empty()) {
      zemin::KlasorleriOlustur(klasor);
      T().Komut("Browser.setDownloadBehavior",
                {{"behavior", "allowAndName"},
                 {"downloadPath", Utf8e(zemin::TarayiciYolu(T().Ayar().Program, klasor))},
                 {"eventsEnabled", true}},
                "", 0);
    }
  }
  // A site's sign-in comes to us: every request waits for a word, so that its
  // authentication challenge can (kiosk mode enables the fetch domain its own way).
  if (!KioskMu())
    Komut("Fetch.enable", {{"patterns", TJson::array({{{"urlPattern", "*"}}})}, {"handleAuthRequests", true}});
  // A file input's chooser comes to us (Page.fileChooserOpened) instead of showing nowhere.
  Komut("Page.setInterceptFileChooserDialog", {{"enabled", true}});
  Komut("Runtime.addBinding", {{"name", UzakMenuBaglantisi}});
  Komut("Page.addScriptToEvaluateOnNewDocument", {{"source", MenuBetigi}});
  Komut("Runtime.evaluate", {{"expression", MenuBetigi}});
}

void TUzakMotor::SecimAcildi(const std::string& APayload) {
  // What the page sends is the page's word: anything may come, also from its own scripts.
  const TJson j = TJson::parse(APayload, nullptr, false);
  if (!j.is_object() || !j.contains("o") || !j["o"].is_array() || !FSayfa || !UzakYuz()) return;
  TUzakSecim secim;
  std::vector<int> siralar;  // each row's option index
  const auto sayi = [&](const char* AAd) {
    const TJson& v = j.value(AAd, TJson());
    return v.is_number() ? v.get<double>() : 0.0;
  };
  const int g = FSayfa->Width(), y = FSayfa->Height();
  secim.X = std::clamp(int(sayi("x") * FCarpan), 0, std::max(0, g - 1));
  secim.Y = std::clamp(int(sayi("y") * FCarpan), 0, std::max(0, y - 1));
  secim.Genislik = std::clamp(int(sayi("w") * FCarpan), 0, g);
  secim.Yukseklik = std::clamp(int(sayi("h") * FCarpan), 0, y);
  for (const TJson& o : j["o"]) {
    if (secim.Satirlar.size() >= 50000) break;
    if (!o.is_array() || o.size() < 3 || !o[0].is_string() || !o[1].is_number_integer() ||
        !o[2].is_number_integer())
      continue;
    const int tur = o[1].get<int>();
    TUzakSecim::TSatir s;
    s.Metin = Utf8den(o[0].get<std::string>()).substr(0, 500);
    s.Tur = tur == 2 ? TUzakSecim::TTur::Grup : tur == 1 ? TUzakSecim::TTur::Kapali : TUzakSecim::TTur::Secenek;
    secim.Satirlar.push_back(std::move(s));
    siralar.push_back(o[2].get<int>());
  }
  const TJson& sec = j.value("s", TJson());
  secim.Secili = sec.is_number_integer() ? sec.get<int>() : -1;
  if (secim.Secili < 0 || secim.Secili >= int(secim.Satirlar.size())) secim.Secili = -1;
  const TJson& k = j.value("k", TJson());
  if (!k.is_number_integer() || secim.Satirlar.empty()) return;
  // The list runs a message loop of its own: not from within the connection's handler.
  const uint64_t kimlik = FKimlik;
  const std::string oturum = FOturum;
  zemin::Application().Queue([kimlik, oturum, no = k.get<int>(), siralar = std::move(siralar),
                              secim = std::move(secim)]() mutable {
    TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
    if (m && m->FOturum == oturum) m->SecimSor(no, std::move(siralar), std::move(secim));
  });
}

void TUzakMotor::SecimSor(int AKimlik, std::vector<int> ASiralar, TUzakSecim ASecim) {
  IUzakYuz* yuz = UzakYuz();
  if (!yuz || !FSayfa) return;
  const uint64_t k = FKimlik;
  const std::string oturum = FOturum;
  const int satir = yuz->SecimGoster(ASecim, FSayfa);
  TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(k) : nullptr;
  if (m != this || FOturum != oturum) return;
  OdakVer();
  if (satir < 0 || satir >= int(ASecim.Satirlar.size()) || ASecim.Satirlar[size_t(satir)].Tur != TUzakSecim::TTur::Secenek)
    return;
  Komut("Runtime.evaluate", {{"expression", "window.__ormalinSecimSec&&window.__ormalinSecimSec(" +
                                                std::to_string(AKimlik) + "," +
                                                std::to_string(ASiralar[size_t(satir)]) + ")"}});
}

void TUzakMotor::MenuAcildi(const std::string& APayload) {
  const TJson j = TJson::parse(APayload, nullptr, false);
  if (!j.is_object() || !FSayfa || !UzakYuz()) return;
  const auto metin = [&](const char* AAd) {
    const TJson& v = j.value(AAd, TJson());
    return v.is_string() ? Utf8den(v.get<std::string>()) : std::u16string();
  };
  const auto sayi = [&](const char* AAd) {
    const TJson& v = j.value(AAd, TJson());
    return v.is_number() ? v.get<double>() : 0.0;
  };
  TUzakMenu menu;
  menu.X = std::clamp(int(sayi("x") * FCarpan), 0, std::max(0, FSayfa->Width() - 1));
  menu.Y = std::clamp(int(sayi("y") * FCarpan), 0, std::max(0, FSayfa->Height() - 1));
  menu.Bag = metin("a");
  menu.Resim = metin("i");
  menu.Secim = metin("s").substr(0, 10000);
  menu.Duzenlenebilir = j.value("d", TJson()).is_boolean() && j["d"].get<bool>();
  const uint64_t kimlik = FKimlik;
  const std::string oturum = FOturum;
  menu.Duzenle = [kimlik, oturum](TUzakDuzen AKomut, const std::u16string& AMetin) {
    TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
    if (m && m->FOturum == oturum) m->Duzenle(AKomut, AMetin);
  };
  // The menu runs a loop of its own: not from within the connection's handler.
  zemin::Application().Queue([kimlik, oturum, menu = std::move(menu)] {
    TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
    if (!m || m->FOturum != oturum || !m->FSayfa || !UzakYuz()) return;
    UzakYuz()->MenuGoster(menu, m->FSayfa);
  });
}

void TUzakMotor::Duzenle(TUzakDuzen AKomut, const std::u16string& AMetin) {
  if (!Hazir()) return;
  // The browser's clipboard is not the system's: the shell copies, and pastes as typing.
  switch (AKomut) {
    case TUzakDuzen::GeriAl:
      Komut("Runtime.evaluate", {{"expression", "document.execCommand('undo')"}});
      break;
    case TUzakDuzen::Kes:
      Komut("Runtime.evaluate", {{"expression", "document.execCommand('delete')"}});
      break;
    case TUzakDuzen::Yapistir:
      if (!AMetin.empty()) Komut("Input.insertText", {{"text", Utf8e(AMetin)}});
      break;
    case TUzakDuzen::TumunuSec:
      Komut("Runtime.evaluate", {{"expression", "document.execCommand('selectAll')"}});
      break;
  }
  OdakVer();
}

// A kiosk prints nothing and opens no file chooser.
bool TUzakMotor::YazdirmaSerbest() const { return !KioskMu(); }
bool TUzakMotor::DosyaSecimiSerbest() const { return !KioskMu(); }

void TUzakMotor::PdfYaz(const std::u16string& AYol, bool AAc) {
  Komut("Page.printToPDF", {{"printBackground", true}}, [this, AYol, AAc](const TJson& r, const std::string& hata) {
    std::string pdf;
    if (!hata.empty() || !Base64Coz(r.value("data", std::string()), pdf) || pdf.empty()) {
      DurumBildir(u"Yazdirilamadi: " + Utf8den(hata.empty() ? "bos yanit" : hata));
      return;
    }
    // Through a file of its own beside it: a failed write leaves nothing half-written.
    if (!zemin::DosyaYazKalici(AYol, pdf)) {
      DurumBildir(u"Yazdirilamadi: " + AYol + u" yazilamadi");
      return;
    }
    GunlukYaz(u"uzak: PDF kaydedildi: " + AYol);
    DurumBildir(u"PDF olarak kaydedildi: " + AYol);
    if (IUzakYuz* yuz = UzakYuz(); yuz && AAc) yuz->DosyaGoster(AYol);
  });
}

void TUzakMotor::DosyaSecimiAcildi(const TJson& p) {
  if (!DosyaSecimiSerbest() || !UzakYuz() || !p.contains("backendNodeId")) return;
  const TJson dugum = p["backendNodeId"];
  const bool coklu = p.value("mode", std::string()) == "selectMultiple";
  const uint64_t kimlik = FKimlik;
  const std::string oturum = FOturum;
  // What the input accepts, for the dialog's type list; then the dialog, in a step of its own.
  const auto sor = [kimlik, oturum, dugum, coklu](const std::u16string& AKabul) {
    zemin::Application().Queue([kimlik, oturum, dugum, coklu, AKabul] {
      TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
      IUzakYuz* yuz = UzakYuz();
      if (!m || m->FOturum != oturum || !yuz) return;
      const std::vector<std::u16string> dosyalar = yuz->YuklenecekleriSor(coklu, AKabul);
      m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
      if (!m || m->FOturum != oturum || dosyalar.empty()) return;  // cancelled: the input keeps its files
      // The browser's own path form: a Linux browser under a compatibility layer reads Linux paths.
      TJson yollar = TJson::array();
      for (const std::u16string& d : dosyalar) yollar.push_back(Utf8e(zemin::TarayiciYolu(T().Ayar().Program, d)));
      m->Komut("DOM.setFileInputFiles", {{"files", yollar}, {"backendNodeId", dugum}});
    });
  };
  Komut("DOM.resolveNode", {{"backendNodeId", dugum}}, [this, sor](const TJson& r, const std::string& hata) {
    const std::string nesne = r.value("object", TJson::object()).value("objectId", std::string());
    if (!hata.empty() || nesne.empty()) {
      sor(u"");
      return;
    }
    Komut("Runtime.callFunctionOn",
          {{"objectId", nesne},
           {"functionDeclaration", "function(){return String(this.accept||'')}"},
           {"returnByValue", true}},
          [sor](const TJson& r, const std::string&) {
            sor(Utf8den(r.value("result", TJson::object()).value("value", std::string()).substr(0, 2000)));
          });
  });
}

void TUzakMotor::GirisIstendi(const TJson& p) {
  const std::string istek = p.value("requestId", std::string());
  const TJson soru = p.value("authChallenge", TJson::object());
  if (istek.empty()) return;
  if (!UzakYuz()) {
    Komut("Fetch.continueWithAuth", {{"requestId", istek}, {"authChallengeResponse", {{"response", "CancelAuth"}}}});
    return;
  }
  std::u16string koken = Utf8den(soru.value("origin", std::string()));
  if (koken.empty()) koken = UzakKoken(Utf8den(p.value("request", TJson::object()).value("url", std::string())));
  if (soru.value("source", std::string()) == "Proxy") koken = u"Vekil sunucu " + koken;
  const std::u16string alan = Utf8den(soru.value("realm", std::string()));
  const uint64_t kimlik = FKimlik;
  const std::string oturum = FOturum;
  // The prompt runs a loop of its own: not from within the connection's handler.
  zemin::Application().Queue([kimlik, oturum, istek, koken, alan] {
    TUzakMotor* m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
    IUzakYuz* yuz = UzakYuz();
    if (!m || m->FOturum != oturum || !yuz) return;
    std::u16string kullanici, parola;
    const bool tamam = yuz->GirisSor(koken, alan, kullanici, parola);
    m = TUzakTarayici::Varsa() ? TUzakTarayici::Varsa()->Motor(kimlik) : nullptr;
    if (!m || m->FOturum != oturum) return;
    // The answer goes to the browser only, never to the log.
    TJson yanit = tamam ? TJson{{"response", "ProvideCredentials"},
                                {"username", Utf8e(kullanici)},
                                {"password", Utf8e(parola)}}
                        : TJson{{"response", "CancelAuth"}};
    m->Komut("Fetch.continueWithAuth", {{"requestId", istek}, {"authChallengeResponse", std::move(yanit)}});
    parola.assign(parola.size(), u'\0');
  });
}
