; lfnlyr.asm: LFNLYR.COM, a test-only resident layer below the monitor that serves the
; long-name extended open (716Ch), as DOS 7 under Windows or a long-name driver does,
; which DOSBox 0.74 does not: the long name at DS:SI is made a short one (its blanks
; left out, the part before the last dot cut to 8 characters and the part after it to
; 3) and opened with function 6Ch, whose results the caller gets.
        cpu 8086
%include "resident.inc"
        org 100h

BASE_MAX        equ 8
EXT_MAX         equ 3

        jmp main
old_int21       dd 0
short_name      times 16 db 0

hook:
        cmp ax, 716Ch
        je .serve
        jmp far [cs:old_int21]
.serve:
        push bx                         ; the caller's mode
        push cx
        push si
        push di
        push es
        push cs
        pop es
        ; BX = the last dot, 0 when there is none
        xor bx, bx
        mov di, si
.find:
        lodsb
        or al, al
        jz .found
        cmp al, '.'
        jne .find
        lea bx, [si - 1]
        jmp .find
.found:
        mov si, di
        mov di, short_name
        mov ah, BASE_MAX
.base:
        cmp si, bx
        je .dot
        lodsb
        or al, al
        jz .end
        cmp al, ' '
        je .base
        or ah, ah
        jz .base
        stosb
        dec ah
        jmp .base
.dot:
        inc si
        mov al, '.'
        stosb
        mov ah, EXT_MAX
.ext:
        lodsb
        or al, al
        jz .end
        cmp al, ' '
        je .ext
        or ah, ah
        jz .ext
        stosb
        dec ah
        jmp .ext
.end:
        xor al, al
        stosb
        pop es
        pop di
        pop si
        pop cx
        pop bx
        push si
        push ds
        push cs
        pop ds
        mov si, short_name
        mov ax, 6C00h
        pushf
        call far [cs:old_int21]
        pop ds
        pop si
        retf 2                          ; the flags of 6Ch
resident_end:

main:
        hook_int21_and_stay_resident
