; hook21.asm: HOOK21.COM stays resident with an INT 21h hook that only passes calls on,
; so that a monitor loaded before it can no longer be removed.
        cpu 8086
%include "resident.inc"
        org 100h

        jmp main
old_int21       dd 0
hook:
        jmp far [cs:old_int21]
resident_end:

main:
        hook_int21_and_stay_resident
