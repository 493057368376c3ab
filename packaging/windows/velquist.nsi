; The Windows installer: velquist.exe and its about page for the current user (no administrator
; needed), a Start-menu entry, one entry in "Apps & features" (an upgrade replaces it), and an
; uninstaller that removes exactly what was installed. /S installs or uninstalls silently. Neither
; runs while Velquist does, as Windows locks a running program's file: interactively they ask for
; it to be closed, silently they end with exit code 2 and change nothing. Made by the
; velquist_setup target of the 64-bit Windows build:
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DPROGRAM=velquist.exe -DABOUT_PAGE=about.html
;            -DICON=velquist.ico -DLICENSE=LICENSE -DSIGN=sign-windows-program -DOUTFILE=setup.exe
;            velquist.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
BrandingText "Velquist ${VERSION}"

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquist"
!define SHORTCUT "$SMPROGRAMS\Velquist.lnk"
!define PUBLISHER "The Velquist authors"
; Held by a running velquist.exe (ui/win32/main.cpp); its window's class, for one started before.
!define RUNNING_MUTEX "Local\Velquist.Running"
!define WINDOW_CLASS "VelquistMainWindow"
; SYNCHRONIZE
!define MUTEX_ACCESS 0x00100000

Name "Velquist ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velquist"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

; The uninstaller and the installer are signed as they are written (a no-op without a certificate).
!uninstfinalize '"${SIGN}" "%1"' = 0
!finalize '"${SIGN}" "%1"' = 0

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Velquist"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
; The uninstaller is written from the installer and carries the same.
VIAddVersionKey /LANG=1033 "FileDescription" "Velquist ${VERSION} setup and uninstaller"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}. MIT License."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velquist.exe"
; The licence grants and asks nothing to agree to: the page only shows it.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the user's language where it can.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString LicenceNote ${LANG_ENGLISH} "Velquist is free software under the MIT License."
LangString LicenceNote ${LANG_SIMPCHINESE} "Velquist 是自由软件，按 MIT 许可证发布。"
LangString Running ${LANG_ENGLISH} "Velquist is running. Close it, then choose Retry."
LangString Running ${LANG_SIMPCHINESE} "Velquist 正在运行。请先关闭它，然后点“重试”。"
LangString StillLocked ${LANG_ENGLISH} "velquist.exe could not be removed. Close Velquist and run the uninstaller again."
LangString StillLocked ${LANG_SIMPCHINESE} "无法删除 velquist.exe。请关闭 Velquist 后重新运行卸载程序。"

; Waits until no Velquist runs: asks to close it, or, when silent or cancelled, ends the setup
; or uninstaller with exit code 2 before it has changed anything.
!macro WAIT_UNTIL_VELQUIST_ENDS
  ${Do}
    System::Call 'kernel32::OpenMutexW(i ${MUTEX_ACCESS}, i 0, w "${RUNNING_MUTEX}") p.r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${Else}
      FindWindow $0 "${WINDOW_CLASS}"
    ${EndIf}
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    ${IfNot} ${Silent}
    ${AndIf} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" IDRETRY`
      ${Continue}
    ${EndIf}
    SetErrorLevel 2
    Quit
  ${Loop}
!macroend

Function .onInit
  !insertmacro WAIT_UNTIL_VELQUIST_ENDS
FunctionEnd

Function un.onInit
  !insertmacro WAIT_UNTIL_VELQUIST_ENDS
FunctionEnd

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ClearErrors
  File "/oname=velquist.exe" "${PROGRAM}"
  ; Locked by a Velquist started after the check (a silent setup skips such a file): stop before
  ; anything else changes, rather than record a version that is not there.
  ${If} ${Errors}
    SetErrorLevel 2
    Abort "$(Running)"
  ${EndIf}
  File "/oname=about.html" "${ABOUT_PAGE}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\velquist.exe" "" "$INSTDIR\velquist.exe" 0

  ; The same key as any earlier version's, so an upgrade leaves one entry, with the new version.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velquist"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velquist.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Still locked (started after the check), it stays: removing it at the next restart needs
  ; administrator rights this uninstaller lacks, though NSIS would set its reboot flag anyway. So
  ; whether it is gone is what counts; if not, the shortcut and the entry stay, so that the
  ; uninstaller can be run again.
  Delete "$INSTDIR\velquist.exe"
  ${If} ${FileExists} "$INSTDIR\velquist.exe"
    MessageBox MB_OK|MB_ICONSTOP "$(StillLocked)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  Delete "${SHORTCUT}"
  Delete /REBOOTOK "$INSTDIR\about.html"
  Delete /REBOOTOK "$INSTDIR\LICENSE.txt"
  Delete /REBOOTOK "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: anything the user put there stays.
  RMDir /REBOOTOK "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
