; jft.asm: JFT.COM reports the first five entries of the installed monitor's handle
; table (its PSP's, at 18h), one "HANDLE=00XX" line each: 00FF for a closed handle.
%include "testprog.inc"

main:
        mov ax, 0DA00h
        mov dx, 'VK'
        int 21h                         ; ES = the monitor's segment, its PSP
        mov si, 18h
        mov cx, 5
.handle:
        push cx
        push si
        push es
        mov al, [es:si]
        xor ah, ah
        push ax
        push cs
        pop es
        mov si, tag
        call report_text
        pop ax
        call report_hex
        pop es
        pop si
        pop cx
        inc si
        loop .handle
        push cs
        pop es
        jmp finish

tag             db "HANDLE=", 0
