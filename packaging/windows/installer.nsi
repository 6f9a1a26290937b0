; The Windows installer: puts zarvin-calculator.exe and its licence texts in
; the user's own program folder, with a Start-menu shortcut, an optional
; desktop shortcut, an "Apps & features" entry and an uninstaller.
;
; Defines, all required, paths absolute (makensis works in this script's
; folder):
;   VERSION   the program's version, three numbers: 1.0.0
;   EXE       the built zarvin-calculator.exe; the installer stores the
;             time of it and of the licence texts
;   ICON      an .ico made from resources/icon:
;               icotool -c -o zarvin-calculator.ico zarvin-calculator-16.png \
;                 ...-24.png ...-32.png ...-48.png ...-128.png -r ...-256.png
;   LICENCES  a folder holding LICENSE.txt (the top-level LICENSE),
;             THIRD-PARTY-NOTICES.txt (packaging/licences/combine.sh) and
;             licence-page.txt, the licence page's text: the two in one,
;             as UTF-8 with a BOM, without which NSIS reads it as ANSI:
;               { printf '\357\273\277'; cat LICENSE.txt; printf '\n\n';
;                 cat THIRD-PARTY-NOTICES.txt; } >licence-page.txt
;   OUTDIR    where zarvin-calculator-VERSION-setup.exe is written
; Example:
;   makensis -V2 -DVERSION=1.0.0 -DEXE=$PWD/zarvin-calculator.exe \
;     -DICON=$PWD/zarvin-calculator.ico -DLICENCES=$PWD/licences \
;     -DOUTDIR=$PWD packaging/windows/installer.nsi

!ifndef VERSION | EXE | ICON | LICENCES | OUTDIR
  !error "define VERSION, EXE, ICON, LICENCES and OUTDIR; see the top of installer.nsi"
!endif

Unicode true
; The program is 64-bit, and a 32-bit installer does not start on a Wine
; that has only its 64-bit half.
Target amd64-unicode
SetCompressor /SOLID lzma
; File stores each file's time, which the build sets to the last commit's:
; two builds agree, the installed files carry the release's time, and
; installing again leaves those times as they were.
SetDateSave on
; Installs into the user's profile, so it needs no administrator.
RequestExecutionLevel user
; Sharp text at display scales above 100 %.
ManifestDPIAware true

!define NAME "Zarvin Calculator"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Name "${NAME}"
OutFile "${OUTDIR}/zarvin-calculator-${VERSION}-setup.exe"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; Installing again goes where the last installation went.
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Asks before leaving halfway through.
!define MUI_ABORTWARNING
; Two components need no description box.
!define MUI_COMPONENTSPAGE_NODESC
; None of these licences asks to be accepted, so the page only shows them.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Это лицензия программы и уведомления о сторонних компонентах. Принимать их не требуется: они говорят, что вам разрешено делать с программой."
!define MUI_FINISHPAGE_RUN "$INSTDIR\zarvin-calculator.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCES}/licence-page.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; After the language, so that the version texts are marked as Russian.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey ProductName "${NAME}"
VIAddVersionKey FileDescription "Установка ${NAME}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey CompanyName "The Zarvin Calculator developers"
VIAddVersionKey LegalCopyright "The Zarvin Calculator developers; MIT licence"

Section "${NAME}" SecProgram
  ; The program itself cannot be left out.
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=zarvin-calculator.exe" "${EXE}"
  File "/oname=LICENSE.txt" "${LICENCES}/LICENSE.txt"
  File "/oname=THIRD-PARTY-NOTICES.txt" "${LICENCES}/THIRD-PARTY-NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zarvin-calculator.exe"

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\zarvin-calculator.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "The Zarvin Calculator developers"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; Nothing to modify or repair: installing again does both.
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ; In KB, the unit SectionGetSize gives and "Apps & features" reads.
  SectionGetSize ${SecProgram} $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

; Off by default: the Start menu already has the program, and a silent
; install should not put on the desktop what nobody asked for.
Section /o "Ярлык на рабочем столе" SecDesktop
  CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\zarvin-calculator.exe"
SectionEnd

; Removes what the installer made, by name: the folder goes only if the
; user has left nothing of their own in it.
Section "Uninstall"
  Delete "$INSTDIR\zarvin-calculator.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
