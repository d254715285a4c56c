// One table of behaviours that both backends must agree on, run natively against
// the headless backend and under Wine against the real one. Each row builds a
// small scene, acts as the user, and tells what happened as one line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ortak/ortak.h"
#include "zemin/arac/denetim.h"
#include "zemin/olay_izci.h"
#include "zemin/surucu.h"
#include "zemin/arac/uygulama.h"

using namespace zemin;
namespace s = test::surucu;

namespace {

// A shown form with two edits, a panel holding a graphic control, and a default
// and a cancel button.
struct TSahne {
  TForm form{nullptr};
  TEdit* e1 = new TEdit(&form);
  TEdit* e2 = new TEdit(&form);
  TPanel* panel = new TPanel(&form);
  TGraphicControl* g = new TGraphicControl(&form);
  TButton* tamam = new TButton(&form);
  TButton* vazgec = new TButton(&form);
  test::TOlayIzci izci;
  TSahne() {
    s::Hazirla();
    form.SetBounds(40, 40, 500, 360);
    e1->SetBounds(10, 10, 150, 24);
    e2->SetBounds(170, 10, 150, 24);
    panel->SetBounds(10, 50, 200, 100);
    g->SetBounds(20, 20, 40, 30);
    g->SetParent(panel);
    tamam->SetBounds(10, 200, 80, 28);
    tamam->Default = true;
    tamam->ModalResult = mrOk;
    vazgec->SetBounds(100, 200, 80, 28);
    vazgec->Cancel = true;
    vazgec->ModalResult = mrCancel;
    for (TControl* c : std::initializer_list<TControl*>{e1, e2, panel, tamam, vazgec}) c->SetParent(&form);
    form.Show();
    izci.Izle(*e1, "e1");
    izci.Izle(*e2, "e2");
    izci.Izle(*g, "g");
    tamam->OnClick = [this] { izci.Olaylar.push_back("tamam"); };
    vazgec->OnClick = [this] { izci.Olaylar.push_back("vazgec"); };
  }
};

struct TSatir {
  const char* Ad;
  std::function<std::string(TSahne&)> Yap;
  const char* Beklenen;
};

std::string Sinir(const TControl* c) {
  TRect r = c->BoundsRect();
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

const TSatir kSatirlar[] = {
    {"a click on an edit focuses it; focusing another moves the focus",
     [](TSahne& t) {
       s::Tikla(t.e1, 5, 5);
       t.e2->SetFocus();
       return t.izci.Yazi() + (t.e2->Focused() && !t.e1->Focused() ? " | e2 has it" : "");
     },
     "e1 enter | e1 focus | e1 down L 5,5 | e1 up L 5,5 | e1 click | e1 exit | e2 focus | e2 has it"},
    {"a click that brings the focus chooses the text where asked; a click into the focused box, "
     "or one whose focus came first, places the caret",
     [](TSahne& t) {
       t.e1->TiklayincaTumunuSec = true;
       t.e1->SetText(u"adres");
       t.e2->SetText(u"metin");
       std::string s;
       int x = 20;  // each click elsewhere: no two make a double-click
       auto tikla = [&](TEdit* e, const char* ad) {
         s::Tikla(e, x += 20, 8);
         s += std::string(s.empty() ? "" : " | ") + ad + " " + std::to_string(e->SelLength());
       };
       tikla(t.e1, "first");
       tikla(t.e1, "second");
       tikla(t.e2, "plain");
       t.e1->SetFocus();
       tikla(t.e1, "focused before");
       return s;
     },
     "first 5 | second 0 | plain 0 | focused before 0"},
    {"Ctrl+A chooses the whole text and types nothing",
     [](TSahne& t) {
       t.e1->SetFocus();
       t.e1->SetText(u"abc");
       t.izci.Temizle();
       s::TusCtrl('A');
       return t.izci.Yazi() + " | chosen " + std::to_string(t.e1->SelStart()) + "+" +
              std::to_string(t.e1->SelLength()) + " | text " + test::U8(t.e1->Text());
     },
     "e1 key 65 | chosen 0+3 | text abc"},
    {"a click on a graphic control, in its own coordinates",
     [](TSahne& t) {
       s::Tikla(t.g, 3, 4);
       return t.izci.Yazi();
     },
     "g enter | g down L 3,4 | g up L 3,4 | g click"},
    {"a double-click: down, up, click, the notification, a second down marked double, up",
     [](TSahne& t) {
       s::CiftTikla(t.g, 3, 4);
       return t.izci.Yazi();
     },
     "g enter | g down L 3,4 | g up L 3,4 | g click | g dblclick | g down L double 3,4 | g up L 3,4"},
    {"a key and characters reach the focused edit; Enter left alone clicks the default button",
     [](TSahne& t) {
       t.e1->SetFocus();
       t.izci.Temizle();
       s::Yaz(u"ab");
       s::Tus(vkReturn);
       return t.izci.Yazi() + " | text " + test::U8(t.e1->Text()) + " | result " +
              std::to_string(t.form.ModalResult());
     },
     "e1 char a | e1 char b | e1 key 13 | tamam | text ab | result 1"},
    {"a handler that swallows Escape keeps it from the cancel button",
     [](TSahne& t) {
       t.e1->SetFocus();
       t.e1->OnKeyDown = [](uint16_t& k, TShiftState) {
         if (k == vkEscape) k = 0;
       };
       s::Tus(vkEscape);
       t.e2->SetFocus();
       s::Tus(vkEscape);
       return t.izci.Yazi();
     },
     "e1 focus | e1 exit | e2 focus | e2 key 27 | vazgec"},
    {"Tab and Shift+Tab move the focus along the tab stops and around",
     [](TSahne& t) {
       t.e1->SetFocus();
       t.e2->SetText(u"ada");
       t.izci.Temizle();
       std::string s;
       auto odak = [&] {
         for (auto [k, ad] : {std::pair<TWinControl*, const char*>{t.e1, "e1"},
                              {t.e2, "e2"},
                              {t.tamam, "tamam"},
                              {t.vazgec, "vazgec"}})
           if (k->Focused()) return std::string(ad);
         return std::string("none");
       };
       for (int i = 0; i < 4; ++i) s::Tus(vkTab), s += odak() + " ";
       s::TusShift(vkTab), s += odak() + " ";
       s::TusShift(vkTab), s += odak();
       return s + " | e2 selected " + std::to_string(t.e2->SelLength()) + " | typed " +
              test::U8(t.e1->Text());
     },
     "e2 tamam vazgec e1 vazgec tamam | e2 selected 3 | typed "},
    {"a modal dialog closed by Enter and by Escape",
     [](TSahne& t) {
       std::string s;
       for (uint16_t tus : {vkReturn, vkEscape}) {
         TForm d(nullptr);
         d.SetBounds(600, 100, 300, 150);
         TEdit e(&d);
         e.SetParent(&d);
         TButton b1(&d), b2(&d);
         b1.SetBounds(10, 60, 80, 28);
         b1.Default = true;
         b1.ModalResult = mrOk;
         b2.SetBounds(100, 60, 80, 28);
         b2.Cancel = true;
         b2.ModalResult = mrCancel;
         b1.SetParent(&d);
         b2.SetParent(&d);
         s::ModalSirasinda([&e, tus] {
           e.SetFocus();
           s::Yaz(u"x");
           s::Tus(tus);
         });
         TModalResult sonuc = d.ShowModal();
         s += std::to_string(sonuc) + " " + test::U8(e.Text()) + (d.Visible() ? " shown; " : " hidden; ");
       }
       return s;
     },
     "1 x hidden; 2 x hidden; "},
    {"alignment and anchors after a resize",
     [](TSahne& t) {
       TPanel ust(&t.form), govde(&t.form);
       ust.SetBounds(0, 0, 10, 42);
       ust.SetAlign(TAlign::alTop);
       govde.SetAlign(TAlign::alClient);
       TButton sag(&t.form);
       sag.SetBounds(t.form.ClientRect().Width() - 50, 300, 40, 20);
       sag.Anchors = akTop | akRight;
       for (TControl* c : std::initializer_list<TControl*>{&ust, &govde, &sag}) c->SetParent(&t.form);
       int w0 = t.form.ClientRect().Width(), h0 = t.form.ClientRect().Height();
       s::BoyutAta(&t.form, 700, 500);
       int w = t.form.ClientRect().Width(), h = t.form.ClientRect().Height();
       return std::string(w - w0 == 200 && h - h0 == 140 ? "client +200 +140" : "client wrong") + " | top " +
              (ust.BoundsRect() == TRect{0, 0, w, 42} ? "ok" : Sinir(&ust)) + " | client " +
              (govde.BoundsRect() == TRect{0, 42, w, h} ? "ok" : Sinir(&govde)) + " | right " +
              (sag.Left() == w - 50 ? "ok" : Sinir(&sag));
     },
     "client +200 +140 | top ok | client ok | right ok"},
    {"menu entries as the user sees them: checked, disabled, separator, submenu, hidden left out",
     [](TSahne& t) {
       TPopupMenu m(&t.form);
       m.Items()->Ekle(u"Yeni sekme", KisayolYap(u'T', ssCtrl), 0, nullptr);
       m.Items()->Ekle(u"-", 0, 0, nullptr);
       TMenuItem* r = m.Items()->Ekle(u"Renk", 0, 0, nullptr);
       r->Ekle(u"Mavi", 0, 1, nullptr)->Checked = true;
       r->Ekle(u"Gri", 0, 7, nullptr)->Enabled = false;
       m.Items()->Ekle(u"Gizli", 0, 0, nullptr)->Visible = false;
       std::string s;
       for (const std::string& satir : s::MenuSatirlari(m)) s += (s.empty() ? "" : " / ") + satir;
       return s;
     },
     "Yeni sekme\tCtrl+T / - / Renk /   [x] Mavi /   Gri (disabled)"},
};

TEST(Davranis, BothBackendsAgreeOnTheTable) {
  for (const TSatir& satir : kSatirlar) {
    TSahne t;
    EXPECT_EQ(satir.Yap(t), satir.Beklenen) << satir.Ad;
  }
}

}  // namespace
