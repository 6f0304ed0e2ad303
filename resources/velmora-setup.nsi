; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows setup program: it puts the zip's folder in place, adds a Start-menu entry and
; registers an uninstaller in "Apps and features". scripts/windows.sh builds it:
;
;   makensis -DVERSION=1.0.0 -DICON=<velmora.ico>
;            -DSIZE_KB=<the folder's size> -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh>
;            -DOUTFILE=<...-setup.exe> velmora-setup.nsi
;
; FILES and UNFILES are written from the zip's folder: one installs each of its files, the
; other deletes each of them and then their folders, so the uninstaller removes exactly what
; was installed and never a file of the user's that was put in the folder.
;
; By default it installs for the current user, with no administrator rights, into
; %LOCALAPPDATA%\Programs\Velmora, with the Start-menu entry and the uninstall key in the
; user's part (HKCU). Given /ALLUSERS, and run elevated, it installs for everyone into
; Program Files, with the entry in the common Start menu and the key under HKLM.

Unicode true
Target amd64-unicode
ManifestDPIAware true
; It never asks for elevation: /ALLUSERS needs an elevated start, and is refused without one.
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
!define PUBLISHER "Velmora maintainers"

Name "Velmora"
Caption "Velmora ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
BrandingText "Velmora ${VERSION}"

; The setup program's own version resource, as the program's.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Velmora"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Velmora ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) Velmora maintainers. GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Persian first: it is the setup's language wherever the system's is neither it nor English.
!insertmacro MUI_LANGUAGE "Farsi"
!insertmacro MUI_LANGUAGE "English"

LangString NeedsAdministrator ${LANG_FARSI} "نصب برای همه کاربران به دسترسی مدیر نیاز دارد. برنامه نصب را با «اجرا به عنوان مدیر» باز کنید."
LangString NeedsAdministrator ${LANG_ENGLISH} "Installing for all users needs administrator rights. Start the setup with $\"Run as administrator$\"."
LangString ShortcutComment ${LANG_FARSI} "محاسبه سن ثبت نام و شرایط ثبت نام دانش آموزان استثنایی"
LangString ShortcutComment ${LANG_ENGLISH} "Registration age and eligibility for special-needs school registration"

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${IfNot} ${Errors}
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
            MessageBox MB_ICONSTOP "$(NeedsAdministrator)" /SD IDOK
            ; ERROR_ELEVATION_REQUIRED, for a silent start's caller.
            SetErrorLevel 740
            Quit
        ${EndIf}
        ; A folder given with /D stays; the default one becomes Program Files'. Compared
        ; before the switch, which makes $LOCALAPPDATA the common one.
        ${If} $INSTDIR == "$LOCALAPPDATA\Programs\Velmora"
            StrCpy $INSTDIR "$PROGRAMFILES64\Velmora"
        ${EndIf}
        SetShellVarContext all
    ${EndIf}
FunctionEnd

Section
    ; An earlier install in this folder is removed first by its own uninstaller, so that files
    ; a newer version no longer has do not stay behind, listed nowhere. With _?= it runs in
    ; place and is waited for (else it would copy itself away and return at once).
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\uninstall.exe"
    ${EndIf}
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut starts the program in its folder, with its own icon.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Velmora.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0 \
        SW_SHOWNORMAL "" "$(ShortcutComment)"

    ; SHCTX is HKCU for the current user, HKLM for all users.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Velmora"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; The uninstaller removes an install for all users when HKLM's key names its folder, and the
; current user's otherwise: it needs no option of its own.
Function un.onInit
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $0 == $INSTDIR
        SetShellVarContext all
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: a file of the user's keeps the folder.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Velmora.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
