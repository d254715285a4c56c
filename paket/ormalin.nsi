; The browser's installer, built on Linux with makensis (scripts/dagit passes the
; defines below). Per user: no administrator rights, into the user's programs
; folder, with its Start-menu shortcut, its entry in the list of installed programs
; and, when asked for, its place in the system's default-programs list.
;
; Defines: SURUM (as the about box shows it), SURUM_SAYI (four numbers), KAYNAK
; (the folder that holds the programs as they ship), CIZIM (the folder of the build's
; icon and side picture), CIKTI (the installer's file).
;
; Command line:  /S silent;  /D=FOLDER the install folder (last, unquoted);
;   /VARSAYILANPROGRAM registers the browser in the default-programs list (the page
;   offers it without /S).
; The uninstaller:  /S silent, keeping the settings and data;  /VERISIL removes them.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware false

!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define URUN "Ormalin"
!define YAYINCI "Zelva"
!define PROGRAM "zelva_ormalin.exe"
!define ALT_PROGRAM "cef\zelva_cef_alt.exe"
!define KALDIRICI "kaldir.exe"
!define KALDIR_ANAHTARI "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormalin"
!define TARAYICI_ANAHTARI "Software\Clients\StartMenuInternet\Ormalin"
!define BELGE_SINIFI "OrmalinHTML"
!define IE_EMULASYON "Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION"

Name "${URUN} ${SURUM}"
OutFile "${CIKTI}"
InstallDir "$LOCALAPPDATA\Programs\Ormalin"
; An upgrade goes where the last install went.
InstallDirRegKey HKCU "${KALDIR_ANAHTARI}" "InstallLocation"
BrandingText "${URUN} ${SURUM}"

VIProductVersion "${SURUM_SAYI}"
VIFileVersion "${SURUM_SAYI}"
VIAddVersionKey /LANG=0 "ProductName" "${URUN}"
VIAddVersionKey /LANG=0 "CompanyName" "${YAYINCI}"
VIAddVersionKey /LANG=0 "FileDescription" "${URUN} kurulumu"
VIAddVersionKey /LANG=0 "FileVersion" "${SURUM}"
VIAddVersionKey /LANG=0 "ProductVersion" "${SURUM}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${YAYINCI}"

!define MUI_ICON "${CIZIM}\ormalin.ico"
!define MUI_UNICON "${CIZIM}\ormalin.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${CIZIM}\kurulum_kenar.bmp"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "$(Baslat)"

!insertmacro MUI_PAGE_LICENSE "${KAYNAK}\LISANS.txt"
!insertmacro MUI_PAGE_DIRECTORY
Page custom VarsayilanSayfasi VarsayilanSayfasiBitti
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "English"

LangString Baslat ${LANG_TURKISH} "Ormalin'i baslat"
LangString Baslat ${LANG_ENGLISH} "Start Ormalin"
LangString VarsayilanBaslik ${LANG_TURKISH} "Varsayilan programlar"
LangString VarsayilanBaslik ${LANG_ENGLISH} "Default programs"
LangString VarsayilanAlt ${LANG_TURKISH} "Istege bagli: Ormalin'i sistemin tarayici listesine ekle."
LangString VarsayilanAlt ${LANG_ENGLISH} "Optional: add Ormalin to the system's list of browsers."
LangString VarsayilanMetin ${LANG_TURKISH} "Ormalin'i varsayilan programlar listesine ekle (http, https ve .html). Sonra sistem ayarlarinda tarayiciniz olarak secebilirsiniz; bu secenek tek basina hicbir seyi degistirmez."
LangString VarsayilanMetin ${LANG_ENGLISH} "Add Ormalin to the default programs list (http, https and .html). You can then choose it as your browser in the system settings; this alone changes nothing."
LangString VarsayilanKutu ${LANG_TURKISH} "Varsayilan programlar listesine ekle"
LangString VarsayilanKutu ${LANG_ENGLISH} "Add to the default programs list"
LangString Calisiyor ${LANG_TURKISH} "Ormalin su anda calisiyor ($INSTDIR). Lutfen tarayiciyi kapatip yeniden deneyin; hicbir dosyaya dokunulmadi."
LangString Calisiyor ${LANG_ENGLISH} "Ormalin is running ($INSTDIR). Please close the browser and try again; no file was touched."
LangString Yazilamiyor ${LANG_TURKISH} "Bu klasore yazilamiyor: $INSTDIR$\r$\nLutfen yazabileceginiz bir klasor secin."
LangString Yazilamiyor ${LANG_ENGLISH} "This folder cannot be written to: $INSTDIR$\r$\nPlease choose a folder you can write to."
LangString VeriSor ${LANG_TURKISH} "Ayarlariniz ve verileriniz (yer imleri, gecmis, oturum) de silinsin mi?$\r$\nHayir derseniz yerlerinde kalir ve yeniden kurulunca kullanilir."
LangString VeriSor ${LANG_ENGLISH} "Remove your settings and data (bookmarks, history, session) too?$\r$\nIf you say no they stay where they are and are used again after a new install."
LangString BelgeAdi ${LANG_TURKISH} "Ormalin HTML belgesi"
LangString BelgeAdi ${LANG_ENGLISH} "Ormalin HTML document"

Var VarsayilanKayit   ; "1" registers in the default-programs list
Var VarsayilanKutusu

Function .onInit
  StrCpy $VarsayilanKayit "0"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/VARSAYILANPROGRAM" $1
  ${IfNot} ${Errors}
    StrCpy $VarsayilanKayit "1"
  ${EndIf}
FunctionEnd

Function VarsayilanSayfasi
  !insertmacro MUI_HEADER_TEXT "$(VarsayilanBaslik)" "$(VarsayilanAlt)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "$(VarsayilanMetin)"
  Pop $0
  ${NSD_CreateCheckbox} 0 48u 100% 12u "$(VarsayilanKutu)"
  Pop $VarsayilanKutusu
  ${If} $VarsayilanKayit == "1"
    ${NSD_Check} $VarsayilanKutusu
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function VarsayilanSayfasiBitti
  ${NSD_GetState} $VarsayilanKutusu $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $VarsayilanKayit "1"
  ${Else}
    StrCpy $VarsayilanKayit "0"
  ${EndIf}
FunctionEnd

; A program file of a running browser cannot be opened for writing: the system holds
; it while the program runs. Sets $R9 to "1" when the file is held.
!macro TUTULUYOR_MU dosya
  ${If} ${FileExists} "${dosya}"
    ClearErrors
    FileOpen $R8 "${dosya}" a
    ${If} ${Errors}
      StrCpy $R9 "1"
    ${Else}
      FileClose $R8
    ${EndIf}
  ${EndIf}
!macroend

; Ends the installer or the uninstaller with a clear message, before it touches a
; file, while the browser installed in $INSTDIR (or its sub-process program) runs.
!macro CALISIYORSA_DUR
  StrCpy $R9 "0"
  !insertmacro TUTULUYOR_MU "$INSTDIR\${PROGRAM}"
  !insertmacro TUTULUYOR_MU "$INSTDIR\${ALT_PROGRAM}"
  ${If} $R9 == "1"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(Calisiyor)" /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
!macroend

Section "-Ormalin" BolumProgram
  !insertmacro CALISIYORSA_DUR
  ; Nothing is written unless the folder takes a file: a read-only folder stops the
  ; install here, before a half of it stands.
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\.yazma_denemesi" w
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(Yazilamiyor)" /SD IDOK
    SetErrorLevel 4
    Quit
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\.yazma_denemesi"

  ; Only the program files are written: the settings (zelva_ormalin.ini) and the
  ; data folder (veri) of an earlier install stay as they are.
  SetOutPath "$INSTDIR"
  File "${KAYNAK}\${PROGRAM}"
  File "${KAYNAK}\BENIOKU.txt"
  File "${KAYNAK}\LISANS.txt"
  SetOutPath "$INSTDIR\cef"
  File "${KAYNAK}\${ALT_PROGRAM}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${KALDIRICI}"

  CreateShortcut "$SMPROGRAMS\${URUN}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  SectionGetSize ${BolumProgram} $0
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "DisplayName" "${URUN}"
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "DisplayVersion" "${SURUM}"
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "Publisher" "${YAYINCI}"
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "UninstallString" '"$INSTDIR\${KALDIRICI}"'
  WriteRegStr HKCU "${KALDIR_ANAHTARI}" "QuietUninstallString" '"$INSTDIR\${KALDIRICI}" /S'
  WriteRegDWORD HKCU "${KALDIR_ANAHTARI}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${KALDIR_ANAHTARI}" "NoModify" 1
  WriteRegDWORD HKCU "${KALDIR_ANAHTARI}" "NoRepair" 1

  ${If} $VarsayilanKayit == "1"
    Call VarsayilanProgramKaydet
  ${EndIf}
SectionEnd

; The browser's capabilities under the user's key, which the system's default-
; programs list reads. The command line gives the address or file as the first
; argument, the one the browser opens.
Function VarsayilanProgramKaydet
  StrCpy $1 '"$INSTDIR\${PROGRAM}" "%1"'
  WriteRegStr HKCU "Software\Classes\${BELGE_SINIFI}" "" "$(BelgeAdi)"
  WriteRegStr HKCU "Software\Classes\${BELGE_SINIFI}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "Software\Classes\${BELGE_SINIFI}\shell\open\command" "" $1

  WriteRegStr HKCU "${TARAYICI_ANAHTARI}" "" "${URUN}"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\shell\open\command" "" '"$INSTDIR\${PROGRAM}"'
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities" "ApplicationName" "${URUN}"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities" "ApplicationDescription" "${URUN} - Zelva Web Tarayicisi"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities" "ApplicationIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities\URLAssociations" "http" "${BELGE_SINIFI}"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities\URLAssociations" "https" "${BELGE_SINIFI}"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities\FileAssociations" ".html" "${BELGE_SINIFI}"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities\FileAssociations" ".htm" "${BELGE_SINIFI}"
  WriteRegStr HKCU "${TARAYICI_ANAHTARI}\Capabilities\StartMenu" "StartMenuInternet" "${URUN}"
  WriteRegStr HKCU "Software\RegisteredApplications" "${URUN}" "${TARAYICI_ANAHTARI}\Capabilities"
FunctionEnd

; Said at once, before the confirmation page, and again when the removal starts.
Function un.onInit
  !insertmacro CALISIYORSA_DUR
FunctionEnd

Section "Uninstall"
  ; A running browser holds its files: nothing is removed then, not even a part.
  !insertmacro CALISIYORSA_DUR

  Delete "$INSTDIR\${PROGRAM}"
  Delete "$INSTDIR\${ALT_PROGRAM}"
  Delete "$INSTDIR\BENIOKU.txt"
  Delete "$INSTDIR\LISANS.txt"
  ; The diagnostic log and the crash trace are the program's, not the user's.
  Delete "$INSTDIR\ormalin_gunluk.txt"
  Delete "$INSTDIR\${KALDIRICI}"
  RMDir "$INSTDIR\cef"
  Delete "$SMPROGRAMS\${URUN}.lnk"

  DeleteRegKey HKCU "${KALDIR_ANAHTARI}"
  DeleteRegKey HKCU "${TARAYICI_ANAHTARI}"
  DeleteRegKey HKCU "Software\Classes\${BELGE_SINIFI}"
  DeleteRegValue HKCU "Software\RegisteredApplications" "${URUN}"
  DeleteRegValue HKCU "${IE_EMULASYON}" "${PROGRAM}"

  ; The settings and the data stay unless the user says otherwise (silently: only
  ; with /VERISIL).
  StrCpy $1 "0"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/VERISIL" $2
  ${IfNot} ${Errors}
    StrCpy $1 "1"
  ${ElseIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(VeriSor)" IDNO +2
    StrCpy $1 "1"
  ${EndIf}
  ${If} $1 == "1"
    Delete "$INSTDIR\zelva_ormalin.ini"
    RMDir /r "$INSTDIR\veri"
    RMDir /r "$APPDATA\Ormalin"
  ${EndIf}
  RMDir "$INSTDIR"
SectionEnd
