; lfn.asm: LFN.COM creates "A Long File Name.Text" through the long-name extended open
; (716Ch) and writes to it, then opens it again that way and reads it back. Where no
; DOS or driver answers 716Ch (carry set, or AX 7100h) it says so on standard
; output as LFN_ANSWER=NONE and makes no further calls.
%include "testprog.inc"

main:
        mov si, tag
        call report_psp
        mov dx, 12h                     ; create, or replace
        mov bx, 2                       ; read and write
        call open_long
        jc .none
        mov ah, 40h
        mov cx, 5
        mov dx, tag
        int 21h
        mov ah, 3Eh
        int 21h
        mov dx, 01h                     ; open
        xor bx, bx                      ; read
        call open_long
        jc .none
        mov ah, 3Fh
        mov cx, 5
        mov dx, data
        int 21h
        mov ah, 3Eh
        int 21h
        jmp finish
.none:
        mov si, none
        call report_text
        jmp finish

; open_long: 716Ch of long_name with the action DX and mode BX, carry clear on the way
; in. Returns: carry set when it was not answered, else BX = the handle.
open_long:
        mov si, long_name
        xor cx, cx
        mov ax, 716Ch
        clc
        int 21h
        jc .done
        cmp ax, 7100h
        stc
        je .done
        mov bx, ax
        clc
.done:
        ret

tag             db "LFN", 0
none            db "LFN_ANSWER=NONE", 0Dh, 0Ah, 0
long_name       db "A Long File Name.Text", 0
data            times 8 db 0
