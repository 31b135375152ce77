; fill.asm: FILL.COM fills the disk in drive A up to its last 6 clusters with A:\FILLER,
; so that a log there soon meets a full disk.
%include "testprog.inc"

LEFT_FREE equ 6

main:
        mov ah, 36h
        mov dl, 1
        int 21h
        mul cx                          ; AX = bytes per cluster, at most 4096 here
        mov [cluster], ax
        sub bx, LEFT_FREE
        mov [clusters], bx
        mov ah, 3Ch
        xor cx, cx
        mov dx, name
        int 21h
        mov bx, ax
.write:
        cmp word [clusters], 0
        je .done
        mov ah, 40h
        mov cx, [cluster]
        mov dx, data
        int 21h
        dec word [clusters]
        jmp .write
.done:
        mov ah, 3Eh
        int 21h
        mov ax, 4C00h
        int 21h

name            db "A:\FILLER", 0
cluster         dw 0
clusters        dw 0
data            times 4096 db 0
