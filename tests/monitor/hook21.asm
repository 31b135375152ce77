; hook21.asm: HOOK21.COM stays resident with an INT 21h hook that only passes calls on,
; so that a monitor loaded before it can no longer be removed.
        cpu 8086
        org 100h

        jmp main
old_int21       dd 0
hook:
        jmp far [cs:old_int21]
resident_end:

main:
        mov ax, 3521h
        int 21h
        mov [old_int21], bx
        mov [old_int21 + 2], es
        mov ax, 2521h
        mov dx, hook
        int 21h
        mov dx, (resident_end - $$ + 100h + 15) / 16
        mov ax, 3100h
        int 21h
