// The session file, "oturum.txt" in the data folder: the islands and tabs from one
// run to the next. TSekmeYonetici::OturumKaydet writes it and OturumYukle reads it
// (yonetici.h). After the header line (OturumBasligi) come the island records,
// then the tab records in list order; shown here with "|" for a TAB:
//
//   ada|1|Genel|0|1|0                     id, name, colour index, open, container
//   sekme|1|https://...|a title|0|0       island id, address, title, pinned, active
//   sekme|1|||0|1
//
// The container flag came later, as a sixth field at the island record's end: a
// reader that takes the first five fields still reads the file, and an island
// record without it is no container.
//
// Fields are TAB-separated (AlanlariBirlestir turns TAB, CR and LF inside a field
// into spaces). Lines that begin with "#" are skipped on reading; records of an
// unknown kind or with too few fields are ignored; numbers that do not parse take
// their defaults.

#pragma once

// The file's first line.
inline constexpr char16_t OturumBasligi[] =
    u"# Ormalin oturum - ada<TAB>id<TAB>ad<TAB>renk<TAB>acik | sekme<TAB>adaId<TAB>adres<TAB>baslik<TAB>sabit"
    u"<TAB>aktif";
