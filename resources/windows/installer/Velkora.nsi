; Per-user installer for Velkora: no administrator rights, installs into the
; user's own program folder, a Start-menu entry, an uninstaller listed under
; "Apps". /S installs and uninstalls silently (school distribution).
; Built by scripts/windows-package.sh, which passes:
;   VERSION   the program's version (1.0)
;   VERSION4  the same with four numbers (1.0.0.0), for the file's version info
;   STAGE     a folder holding Velkora.exe and the texts the zip carries
;   ICON      the program's .ico
;   OUTFILE   the installer to write

Unicode true
; The 32-bit stub cannot run where only 64-bit Windows code runs (Wine
; without its 32-bit half), and the program is 64-bit anyway.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Velkora"
!define PUBLISHER "Velkora developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velkora"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velkora"
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

; The licence grants rights and asks nothing in return: "Next", not "I agree".
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velkora.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one taken where the system's is neither.
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

LangString LicenceNote ${LANG_GERMAN} "Velkora ist freie Software. Sie müssen diese Lizenz nicht annehmen, um das Programm zu benutzen; sie sagt, was Sie beim Weitergeben und Ändern dürfen."
LangString LicenceNote ${LANG_ENGLISH} "Velkora is free software. You need not accept this licence to use the program; it says what you may do when you pass it on or change it."

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "GNU General Public License 3 or later"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Velkora" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\Velkora.exe"
  File "${STAGE}\COPYING"
  File "${STAGE}\README.txt"
  File "${STAGE}\Liberation-Sans-OFL.txt"
  File "${STAGE}\LICENCES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Velkora.lnk" "$INSTDIR\Velkora.exe" "" "$INSTDIR\Velkora.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velkora.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes only what the installer put there: the folder may have been chosen
; with /D= and hold other files.
Section "Uninstall"
  Delete "$SMPROGRAMS\Velkora.lnk"
  Delete "$INSTDIR\Velkora.exe"
  Delete "$INSTDIR\COPYING"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Liberation-Sans-OFL.txt"
  Delete "$INSTDIR\LICENCES.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The parents the installer may have made, if nothing else is in them.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
SectionEnd

; The uninstaller runs from a copy of itself in a folder of its own under
; the user's temporary folder; Windows deletes the copy at the next restart,
; and the folder after it.
Function un.onUninstSuccess
  RMDir /REBOOTOK "$EXEDIR"
FunctionEnd
